#pragma once

// The menu items of the fiscal listings: the service follow-up, the interstate operations, the
// simple-shipment entries and the code listings.
void RegistrarListagensFiscais();
