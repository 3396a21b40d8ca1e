-- invented: only the opening of a Lua chunk matters to the detection
beacons = {
}
