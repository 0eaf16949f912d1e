#pragma once

// The fleet's menu items, windows and the services it keeps per connection.
void RegistrarFleet();
