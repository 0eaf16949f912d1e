#pragma once
#include "Repositorio/reports/CanvasDeMedida.h"
#include "platform/report/Format.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Field;
}
namespace report {
class Memo;
class Page;
}

// A column of a generated layout, as its field describes it.
struct TColunaDoLayout {
    QString Campo;        // field name
    QString Rotulo;       // display label
    enum class Tipo { Texto, Inteiro, Numero, DataHora, Memo, Outro } TipoDoCampo = Tipo::Texto;
    int Tamanho = 0;      // text fields
    QString Mascara;      // the column's number mask (Mascaras, else the field's format)
    QString TextoAtual;   // the field's display text in the current record
    bool Somar = false;
    // Numbers: the widest text the column prints (a value or its total), so no digit is cut.
    QString MaiorValor;

    bool Numerico() const { return TipoDoCampo == Tipo::Inteiro || TipoDoCampo == Tipo::Numero; }
    // Of a dataset's field; `mascara` empty takes the field's display format.
    static TColunaDoLayout DoCampo(const db::Field &campo, const QString &mascara, bool somar);
};

// What the title band shows, from the Elementos tab and the report's texts.
struct TElementosDoTitulo {
    bool SemEmpresa = false, ComCNPJ = false, SemIdentificacao = false, SemData = false, SemHora = false,
         SemOpcoes = false, SemPagina = false, PaginaNoCabecalho = false, Repetir = false;
    QString Empresa, CNPJ, Identificacao, Titulo, Data, Hora;
    QStringList Opcoes; // option, order and filter descriptions, one per line
};

// The geometry of one build and the objects it generates on the report's first page. Units
// are the engine's; positions are absolute on the page.
class TMontadorDeLayout {
public:
    TMontadorDeLayout(const report::Page &pagina, const QFont &fonte, int fonteLargura, int fonteAltura,
                      int separacaoAposTitulo, int espacoDaColuna);

    TCanvasDeMedida CanvasDeMedida;
    int LarguraUtil = 0;
    int LarguraDoCaractere = 0;
    int AlturaDaLinha = 0;
    int EspacoEntreColunas = 4;
    int EspacoEntreBandas = 4;
    int FolgaDoNumeroDaPagina = 12;
    int EspacoAposTitulo = 0;
    int EspessuraDaLinha = 2;
    int MargemEsquerda = 0;
    int TopoDaBanda = 0;
    int LarguraDaBanda = 0;
    int AlturaDaBanda = 0;
    int ColunaAtual = 0;
    int LinhaAtual = 0;
    int EspacoDaColuna = 0; // added to every measured column
    // The dataset the generated expressions name, and whether "cab", "det" and "sum" names are
    // made valid identifiers (a label with blanks or accents).
    QString Dados = QStringLiteral("Campos");
    bool NomesValidos = false;

    int CalcularLarguraDaColuna(const TColunaDoLayout &coluna) const;
    // Back to the page's first row, so what comes next is inserted above what was built.
    void VoltarAoTopo();
    // Headings, values (over "frpCampos"), the totals of `somatorio`'s summed columns and
    // the record count.
    void GerarLayout(report::Page &pagina, const QList<TColunaDoLayout> &colunas,
                     const QList<TColunaDoLayout> &somatorio);
    // The title band and the page number; nothing when the page already has a band of the
    // title's kind. Returns false then.
    bool MontarTitulo(report::Page &pagina, const TElementosDoTitulo &elementos);
    void MontarNumeroDaPagina(report::Page &pagina, bool comRodape);
    // Every band and page object whose top is not above LinhaAtual moves down.
    void DeslocarObjetos(report::Page &pagina, double deslocamento);

private:
    int topo_ = 0;
    QString nome(const char *prefixo, const QString &campo) const;
    report::Memo &memo(report::Page &pagina, const QString &nome, double esquerda, double topo, double largura,
                       const QString &texto, bool direita = false);
};

// "[Campos."F" #N<mask>]" for numbers (points of the mask as commas), "[Campos."F"]" else,
// with the dataset named `dados`.
QString TextoDoValor(const TColunaDoLayout &coluna, const QString &dados = QStringLiteral("Campos"));
// A number as that column prints it, and the format it prints numbers in.
QString TextoDoNumero(const TColunaDoLayout &coluna, const QVariant &valor);
report::DisplayFormat FormatoDoNumero(const TColunaDoLayout &coluna);
