#pragma once

// The menu items and windows of the registrations.
void RegistrarMasterdata();
