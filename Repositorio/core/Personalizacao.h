#pragma once
#include <QString>

// The 38 installation options, read once per run from "tessela.instalacao.ini" in the
// program's folder, section [Personalizacao], keys PersonalizacaoCliente01..38 = S/N (or
// true/false). All are off when the file or the key is missing.
bool PersonalizacaoCliente(int numero);

// [Personalizacao] MostrarImportacaoDiario: shows the treasury's import of the day's entries.
bool MostrarImportacaoDiario();
void DefinirMostrarImportacaoDiario(bool ligada);

// [Personalizacao] UsarBHISSDigital: the municipal service-tax data of Belo Horizonte (DES) on
// the financial documents.
bool UsarBHISSDigital();
void DefinirUsarBHISSDigital(bool ligada);

// [Personalizacao] LiberarPrimeiraNota: the first invoice number of the issuing window may be
// typed in every mode; NumerarRegistroDeEntrada: printed goods invoices also take an
// entry-register number.
bool LiberarPrimeiraNota();
bool NumerarRegistroDeEntrada();
void DefinirOpcoesDaNumeracao(bool liberarPrimeiraNota, bool numerarRegistroDeEntrada);

// Reads the options from `arquivo` now (the program's file when empty), replacing those in force.
void CarregarPersonalizacao(const QString &arquivo = {});
// For tests: sets one option, or turns all off again.
void DefinirPersonalizacaoCliente(int numero, bool ligada);
void DesligarTodasAsPersonalizacoes();

#define TESSELA_PERSONALIZACAO(n) inline bool PersonalizacaoCliente##n() { return PersonalizacaoCliente(1##n - 100); }
TESSELA_PERSONALIZACAO(01) TESSELA_PERSONALIZACAO(02) TESSELA_PERSONALIZACAO(03) TESSELA_PERSONALIZACAO(04)
TESSELA_PERSONALIZACAO(05) TESSELA_PERSONALIZACAO(06) TESSELA_PERSONALIZACAO(07) TESSELA_PERSONALIZACAO(08)
TESSELA_PERSONALIZACAO(09) TESSELA_PERSONALIZACAO(10) TESSELA_PERSONALIZACAO(11) TESSELA_PERSONALIZACAO(12)
TESSELA_PERSONALIZACAO(13) TESSELA_PERSONALIZACAO(14) TESSELA_PERSONALIZACAO(15) TESSELA_PERSONALIZACAO(16)
TESSELA_PERSONALIZACAO(17) TESSELA_PERSONALIZACAO(18) TESSELA_PERSONALIZACAO(19) TESSELA_PERSONALIZACAO(20)
TESSELA_PERSONALIZACAO(21) TESSELA_PERSONALIZACAO(22) TESSELA_PERSONALIZACAO(23) TESSELA_PERSONALIZACAO(24)
TESSELA_PERSONALIZACAO(25) TESSELA_PERSONALIZACAO(26) TESSELA_PERSONALIZACAO(27) TESSELA_PERSONALIZACAO(28)
TESSELA_PERSONALIZACAO(29) TESSELA_PERSONALIZACAO(30) TESSELA_PERSONALIZACAO(31) TESSELA_PERSONALIZACAO(32)
TESSELA_PERSONALIZACAO(33) TESSELA_PERSONALIZACAO(34) TESSELA_PERSONALIZACAO(35) TESSELA_PERSONALIZACAO(36)
TESSELA_PERSONALIZACAO(37) TESSELA_PERSONALIZACAO(38)
#undef TESSELA_PERSONALIZACAO
