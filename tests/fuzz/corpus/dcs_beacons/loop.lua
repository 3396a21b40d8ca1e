beacons = {}
while true do end
