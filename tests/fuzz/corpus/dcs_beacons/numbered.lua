BEACON_TYPE_VOR = 4
beacons = { { display_name = 'B', callsign = 'BB', type = 4, frequency = '112,5e6', positionGeo = { latitude = '-12.5', longitude = 170 } }, { type = BEACON_TYPE_HOMER, callsign = 'C', frequency = 3e5, position = { -1e5, 10, 4e5 } } }
