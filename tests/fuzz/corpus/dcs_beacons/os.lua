beacons = { { display_name = _('A'); type = BEACON_TYPE_TACAN; channel = '12Y'; position = { 1, 2, 3 } } }
os.exit()
