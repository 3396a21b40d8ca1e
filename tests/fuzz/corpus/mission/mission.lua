mission = {
  ["theatre"] = "Caucasus",
  ["coalition"] = {
    ["red"] = { ["name"] = "red", ["country"] = { [1] = { ["name"] = "Ruritania",
      ["helicopter"] = { ["group"] = { [1] = { ["name"] = "DictKey_GroupName_7", ["route"] = { ["points"] = {
        [1] = { ["x"] = 1000, ["y"] = 2000, ["alt"] = 50, ["alt_type"] = "RADIO",
                ["type"] = "Turning Point", ["action"] = "Turning Point" } } } } } } } } },
    ["blue"] = { ["name"] = "blue", ["country"] = { [1] = { ["name"] = "Freedonia",
      ["plane"] = { ["group"] = { [1] = { ["name"] = "Owl 1",
        ["route"] = { ["points"] = {
          [1] = { ["x"] = -6710.505371, ["y"] = 294536.875, ["alt"] = 18, ["alt_type"] = "BARO",
                  ["type"] = "TakeOffParking", ["action"] = "From Parking Area",
                  ["airdromeId"] = 12, ["name"] = "Home field" },
          [2] = { ["x"] = 25000.25, ["y"] = 310000.5, ["alt"] = 2000, ["alt_type"] = "BARO",
                  ["type"] = "Turning Point", ["action"] = "Turning Point", ["name"] = "" },
          [3] = { ["x"] = -150000, ["y"] = 150000, ["alt"] = 300, ["alt_type"] = "RADIO",
                  ["type"] = "Land", ["action"] = "Landing", ["name"] = "End" },
        } } } } } } } },
  },
}
