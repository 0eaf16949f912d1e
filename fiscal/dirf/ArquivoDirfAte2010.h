#pragma once
// The DIRF of the base years up to 2010: records of 730 characters (the header, one per
// beneficiary, code and kind, the totals of each code); the built-in layout is made from a
// table of fields.
#include "fiscal/dirf/ArquivoDirf.h"

namespace fiscal::dirf {

// What a field of a record holds.
enum class TConteudo2010 {
    Fixo,          // the field's text
    Sequencia,     // the record's number in the file
    CGC,           // the declarant's CNPJ
    AnoReferencia, // the year of the period's start
    AnoBase,       // the base year typed
    RazaoSocial,
    CgcCpfDoResponsavel,
    NomeDoResponsavel,
    DDDDoResponsavel,       // the phone's first 2 characters
    TelefoneDoResponsavel,  // the phone's characters 3 to 13
    EmailDoResponsavel,
    Codigo,
    TipoDePessoa,  // "1" a CPF (fewer than 14 characters), "2" a CNPJ
    CgcCpf,
    Nome,
    Meses,         // January to December: income, INSS and tax, 15 digits each
    Quantidade,    // the number of beneficiary records of the code
};
enum class TEnchimento2010 { EspacosADireita, EspacosAEsquerda, ZerosAEsquerda, ZerosADireita };

struct TCampo2010 {
    int Posicao, Tamanho;
    TConteudo2010 Conteudo;
    TEnchimento2010 Enchimento;
    const char *Fixo = "";
};
// The fields of record types 1 (header), 2 (beneficiary) and 3 (totals of a code).
const std::vector<TCampo2010> &CamposDaDirf2010(int tipo);

struct TOpcoesDaDirf2010 {
    QString Filial = QStringLiteral("Nenhuma");
    QDate DataInicial, DataFinal;
    int AnoBase = 0;
    double ValorMinimo = 0;  // declared when the year's tax is above 0 or its income above this
    qint64 Beneficiario = 0; // 0: all
    qint64 Responsavel = 0;
};

// One record of a beneficiary: the months' income, INSS and tax in cents.
struct TLinhaDaDirf2010 {
    QString TipoRegistro2;  // "0" income and tax, "1" INSS of the receipts
    qint64 Numcad = 0;
    QString Nome, CgcCpf, Codigo;
    std::array<std::int64_t, 12> Renda{}, INSS{}, Imposto{};
};
std::vector<TLinhaDaDirf2010> ColetarDirf2010(db::Connection &conexao, const TOpcoesDaDirf2010 &opcoes);

// The file's records, each 730 characters ending in "9", as the layout kept in PARFN.ModeloDirf
// prints them (the built-in layout while none is kept); one line a printed text.
QStringList LinhasDaDirf2010(db::Connection &conexao, const TOpcoesDaDirf2010 &opcoes);

}
