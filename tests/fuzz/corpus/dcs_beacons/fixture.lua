-- Invented beacons on the Caucasus terrain's grid, written as the simulator writes a
-- terrain's beacon list, for the reader's tests.
beacons = {
	{
		display_name = _('Sosnovka');
		beaconId = 'test_rsbn';
		type = BEACON_TYPE_RSBN;
		callsign = 'SN';
		frequency = 0.000000;
		channel = 32;
		position = { -12000.000000, 150.500000, 280000.000000 };
	};
	{
		display_name = _('Lesnoy');
		type = BEACON_TYPE_VOR_DME;
		callsign = 'LSN';
		frequency = 113600000.000000;
		channel = 83;
		position = { -11250.500000, 212.000000, 301875.250000 };
		positionGeo = { latitude = 44.871200, longitude = 38.193500 };
	};
	{ display_name = _('Kamenka'); type = BEACON_TYPE_VOR; callsign = 'KMK'; frequency = 108200000; position = { 5000, 20, 250000 }; positionGeo = { latitude = 45.1, longitude = 37.4 }; };
	{ display_name = _('Ozerny'); type = BEACON_TYPE_TACAN; callsign = 'OZR'; frequency = 1088000000; channel = 45; position = { 0, 0, 300000 }; positionGeo = { latitude = 45.0, longitude = 38.0 }; };
	{ display_name = _('Gornaya'); type = BEACON_TYPE_TACAN; callsign = 'GRN'; channel = '77Y'; positionGeo = { latitude = 43.5, longitude = 41.25 }; };
	{ display_name = _('Mayak'); type = BEACON_TYPE_VORTAC; callsign = 'MYK'; frequency = 115.3e6; channel = 100; positionGeo = { latitude = -43.5, longitude = -41.25 }; };
	{ display_name = _('Polyana'); type = BEACON_TYPE_HOMER; callsign = 'PL'; frequency = 385000.000000; position = { 10000, 310.25, 260000 }; positionGeo = { latitude = 45.05, longitude = 37.8 }; };
	{ display_name = _('Sosnovka'); type = BEACON_TYPE_AIRPORT_HOMER; callsign = 'SS'; frequency = 1210000; position = { -12100, 151, 280100 }; };
	{ display_name = _('Sosnovka'); type = BEACON_TYPE_ILS_LOCALIZER; callsign = 'ISN'; frequency = 110100000; position = { -12200, 151, 280200 }; };
	{ display_name = _('Sosnovka'); type = BEACON_TYPE_ILS_GLIDESLOPE; frequency = 334700000; position = { -12200, 151, 280200 }; };
	{ display_name = _('Broken'); type = BEACON_TYPE_VOR; frequency = 'fast'; positionGeo = { latitude = 44, longitude = 39 }; };
	{ display_name = _('Nowhere'); type = BEACON_TYPE_HOMER; frequency = 400000; };
	{ display_name = _('Pole'); type = BEACON_TYPE_VOR; frequency = 110e6; positionGeo = { latitude = 95, longitude = 39 }; };
	{ type = BEACON_TYPE_VOR; frequency = 110e6; positionGeo = { latitude = 44, longitude = 39 }; };
	'not a record';
	{ display_name = _('Far'); type = BEACON_TYPE_RSBN; channel = 7.5; position = { 0, 0, 0 }; };
	{ display_name = _('Away'); type = BEACON_TYPE_RSBN; channel = 8; position = { 0, 0, 9e6 }; };
}
