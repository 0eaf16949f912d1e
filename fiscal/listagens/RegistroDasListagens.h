#pragma once

// The menu items of the fiscal listings: the service follow-up, the interstate operations, the
// simple-shipment entries, the code listings and the previous Sintegra generation.
void RegistrarListagensFiscais();
