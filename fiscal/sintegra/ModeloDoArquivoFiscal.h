#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace fiscal {

// A field of a record: an expression of the report engine (a dataset field as
// [Reg_50."CGCCPF"], a variable, a function, a quoted literal), fitted to its width.
struct TCampoDoRegistro {
    enum class Preenchimento { Nenhum, Zeros, Espacos, EspacosAEsquerda };
    enum class Escala { Nenhuma, Centesimos, Milesimos };
    QString Expressao;
    int Largura = 0;                       // 0: the value as it stands
    Preenchimento Preencher = Preenchimento::Nenhum;
    Escala Multiplicar = Escala::Nenhuma;  // the value times 100 or 1000, as an integer
    bool Arredondar = false;               // rounded rather than cut to the integer
    bool Ultimos = false;                  // a longer value keeps its last characters
    bool Data = false;                     // a date (or its text) written as yyyymmdd
};

// An assignment a band's script makes before the band prints.
struct TAtribuicao {
    QString Variavel;
    QString Expressao;
};

// A band of the template: it prints once, or once per row of its dataset (a detail band once
// per row of its dataset for each row of the master band); its script runs first, and it
// prints only while its condition holds. A totals band is record 90: its fields, then the
// count of each record type present and of all lines, over as many records as they need.
struct TBandaDoArquivo {
    QString Nome;
    QString Dados;       // dataset name; empty: prints once
    QString Mestre;      // a detail band: the band whose rows it follows
    QString Condicao;    // empty: always
    bool Totais = false;
    std::vector<TAtribuicao> Script;
    std::vector<TCampoDoRegistro> Campos;
};

struct TVariavelDoModelo {
    QString Nome;
    QString Valor; // expression of its first value
};

// The model of a template-driven fiscal file: its variables and bands, top to bottom. Stored
// as our own XML in the template columns; the counters the totals band reads are variables
// "TIPO" + the record type.
struct TModeloDoArquivoFiscal {
    std::vector<TVariavelDoModelo> Variaveis;
    std::vector<TBandaDoArquivo> Bandas;
    // the record types the totals band counts, in order
    QStringList TiposContados;

    QByteArray Gravar() const;
    // Raises a db::Error naming the fault for anything that is not a model of this program.
    static TModeloDoArquivoFiscal Ler(const QByteArray &dados);
};

// The standard Sintegra layout: records 10 to 90 over the generator's datasets.
const TModeloDoArquivoFiscal &ModeloPadraoDoSintegra();

// The report functions a template uses beyond the operators.
const QStringList &FuncoesDosModelos();

// A value as a record writes it: dates as yyyymmdd, numbers scaled from their decimal digits
// (0.29 × 100 is 29), padded and cut to the width.
QString TextoDoCampo(const QVariant &valor, const TCampoDoRegistro &campo);

}
