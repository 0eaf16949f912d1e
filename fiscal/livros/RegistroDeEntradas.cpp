/*
 * Lays out and fills the entries register: a landscape page of lines with a footer per sheet and a
 * grand total. The option form creates the screen, whose constructor builds the layout before any
 * data is read. Calcular then turns the query's rows into a TLivroCalculado, and PublicarLivro
 * hands its lines and sums to the report. Layout and data meet by name: cells refer to the dataset
 * Livro, to columns beginning with F_ and to the grand total variables, so a name changed on one
 * side must change on the other.
 */
#include "fiscal/livros/RegistroDeEntradas.h"

#include "Repositorio/core/MostrarForm.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace fiscal {

// Takes the book by value, so the lines can be extended and moved out while the caller's book
// stays whole. Sums are matched by position: entry k of variaveis must name sum k of each sheet
// and sum k of SomasGerais, and neither may hold fewer sums than there are names.
void PublicarLivro(report::Report &relatorio, TLivroCalculado livro, const QStringList &variaveis)
{
    QStringList nomes;
    for (const QString &v : variaveis)
        nomes << QStringLiteral("F_") + v;
    TColunasAcrescidas somas(nomes);
    for (TLinhaDoLivro &l : livro.Linhas) {
        // Folha counts from 1 and SomasDasFolhas from 0: a line of sheet 2 takes its sums from
        // SomasDasFolhas[1]. The lines of one sheet carry the same sums, so its footer can read
        // them from whichever line is current.
        const int folha = l.Valor(QStringLiteral("Folha")).toInt();
        l.Colunas = somas.De(l.Colunas);
        // The sums are appended in the order of variaveis, in which nomes was built too, so that
        // they line up with their F_ columns.
        l.Valores.reserve(l.Valores.size() + variaveis.size());
        for (qsizetype k = 0; k < variaveis.size(); ++k)
            l.Valores << livro.SomasDasFolhas[size_t(folha - 1)][size_t(k)];
    }
    for (qsizetype k = 0; k < variaveis.size(); ++k)
        relatorio.variables().setValue(VariavelDoTotalGeral(variaveis[k]), livro.SomasGerais[size_t(k)]);
    // Kept last because it moves the lines out of livro.
    relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(livro.Linhas)));
}

namespace {

const char *const kCamposDasEntradas =
    "select f.AliqICMS as AliqICMS, f.BASECALC as Base, f.CODOBS as Observacao, f.CODDOC as [Espécie], f.CODFIS as [Código fiscal],\n"
    "  f.DATAEMI as [Emissão], f.ESTADO as [UF Dest.], f.ICM as Imposto, f.NUMCAD as Emitente, f.NUMDOC as [Número], f.NUMINT as NUMINT,\n"
    "  f.SERDOC as [Série], f.Valorlcto as [Valor contábil]\n"
    "from FDocfinRegFisNova(NULL, NULL) f";

// Each column starts 2 units after the one before it ends, and the last ends at 634 + 356 = 990,
// which is kLargura. MontarLayout repeats some of these positions as plain numbers for the
// captions over groups of columns, so moving a column means moving its caption.
const TColunaDoLivro kColunas[] = {
    {"DataDaEntrada", "Data de\nentrada", 0, 40, 3},
    {"Espécie", "Espécie", 42, 28, 0},
    {"Série", "Série\nsub-\nsérie", 72, 24, 0},
    {"Número", "Número", 98, 48, 0},
    {"Emissão", "Data do\ndocumento", 148, 40, 3},
    {"Emitente", "Código\ndo\nemitente", 190, 40, 0},
    {"UF", "UF\nOrigem", 232, 18, 0},
    {"ValorContábil", "Valor\nContábil", 252, 70, 1},
    {"Contábil", "Contábil", 324, 34, 0},
    {"CFOP", "Fiscal", 360, 32, 0},
    {"ICMIPI", "ICMS\nIPI", 394, 30, 0},
    {"CODIGO", "Cód.\n(a)", 426, 20, 0},
    {"Base", "Base de cálculo/\nvalor da operação", 448, 80, 1},
    {"AliqICMS", "Aliq.", 530, 30, 2},
    {"Imposto", "Imposto\ncreditado", 562, 70, 1},
    {"Observações", "Observações", 634, 356, 0},
};
constexpr double kLargura = 990;

const TColunaDoLivro &Coluna(const char *nome)
{
    return ColunaDoLivro(kColunas, nome);
}

// The footer of a sheet and the book's summary: the accounting total, then one line per kind
// and code with its base and tax.
void Totais(report::Band &b, const QString &prefixo, const QString &rotulo, const std::function<QString(const char *)> &valor)
{
    // The prefix keeps the two bands' object names apart, since both are built from the same
    // variables.
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(0, 0, 240, 11), rotulo, 7, true);
    const TColunaDoLivro &contabil = Coluna("ValorContábil");
    Valor(b, prefixo + QStringLiteral("TOTCONTABIL"), QRectF(contabil.x, 0, contabil.largura, 11), valor("TOTCONTABIL"), 7, true);
    double y = 11;
    const TColunaDoLivro &kind = Coluna("ICMIPI"), &cod = Coluna("CODIGO"), &base = Coluna("Base"), &imposto = Coluna("Imposto");
    for (const TTotalDoLivro &t : TotaisDoRegistroDeEntradas()) {
        // An entry without ICMIPI gets no row of its own; the accounting total is already on the
        // first row, placed there by name.
        if (!t.ICMIPI)
            continue;
        const QString sufixo = QString::fromUtf8(t.VariavelDaBase);
        Texto(b, prefixo + QStringLiteral("Tipo") + sufixo, QRectF(kind.x, y, kind.largura, 11), QString::fromUtf8(t.ICMIPI));
        Texto(b, prefixo + QStringLiteral("Cod") + sufixo, QRectF(cod.x, y, cod.largura, 11), QString::fromUtf8(t.Codigo));
        Valor(b, prefixo + sufixo, QRectF(base.x, y, base.largura, 11), valor(t.VariavelDaBase));
        if (t.VariavelDoImposto)
            Valor(b, prefixo + QString::fromUtf8(t.VariavelDoImposto), QRectF(imposto.x, y, imposto.largura, 11), valor(t.VariavelDoImposto));
        y += 11;
    }
    // The height follows the number of rows: six of them leave y at 11 + 6 * 11 = 77 and make the
    // band 81 high, in place of the height given when it was added.
    b.setBounds(QRectF(b.bounds().x(), b.bounds().y(), kLargura, y + 4));
}

void MontarLayout(report::Report &r)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = CabecalhoDoLivro(p, QStringLiteral("REGISTRO DE ENTRADAS"), kLargura, 140);
    LegendaDosValoresFiscais(cab, 640);
    Texto(cab, QStringLiteral("CabDocumentos"), QRectF(42, 92, 208, 9), QStringLiteral("Documentos fiscais"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabCodificacao"), QRectF(324, 92, 68, 9), QString::fromUtf8("Codificação"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabValores"), QRectF(394, 92, 238, 9), QStringLiteral("Valores fiscais"), 6.5, true, Qt::AlignHCenter);
    CabecalhosDasColunas(cab, kColunas, 102, 36);

    report::Band &dados = FolhasDoLivro(p, 150, kLargura);
    ColunasDasLinhas(dados, kColunas);
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDaFolha"), QRectF(0, 180, kLargura, 100));
    Totais(rodape, QStringLiteral("Fol"), QStringLiteral("Total da folha:"),
           [](const char *v) { return QStringLiteral("[Livro.\"F_%1\"]").arg(QString::fromUtf8(v)); });
    // The summary reads report variables and not the dataset, so it doesn't depend on which line
    // was printed last.
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 300, kLargura, 100));
    Totais(geral, QStringLiteral("Ger"), QStringLiteral("Total geral:"),
           [](const char *v) { return QStringLiteral("[%1]").arg(VariavelDoTotalGeral(QString::fromUtf8(v))); });
}

}

TRegistroDeEntradasVisualizacao::TRegistroDeEntradasVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RegistroDeEntradasVisualizacao"), QStringLiteral("Registro de entradas"),
                               ConsultaDoRegistroDeEntradas())
{
    MontarLayout(Relatorio);
}

void TRegistroDeEntradasVisualizacao::Calcular()
{
    Livro = CalcularRegistroDeEntradas(LinhasDaConsulta(), LinhasPorFolha);
    PublicarLivro(Relatorio, Livro, VariaveisDosTotais(TotaisDoRegistroDeEntradas()));
}

TRegistroDeEntradas::TRegistroDeEntradas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroDeEntradas"), QStringLiteral("Registro de entradas"), QString::fromUtf8(kCamposDasEntradas),
                   std::move(solicitante))
{
    Inicializar();
    // These are the source columns behind the aliases of kCamposDasEntradas, in the select's
    // order: the fourth, CODDOC, is the one shown as Espécie. A column added to the select needs
    // its name at the same place here.
    NomearCamposDoFiltro({QStringLiteral("AliqICMS"), QStringLiteral("BASECALC"), QStringLiteral("CODOBS"), QStringLiteral("CODDOC"),
                          QStringLiteral("CODFIS"), QStringLiteral("DATAEMI"), QStringLiteral("ESTADO"), QStringLiteral("ICM"),
                          QStringLiteral("NUMCAD"), QStringLiteral("NUMDOC"), QStringLiteral("NUMINT"), QStringLiteral("SERDOC"),
                          QStringLiteral("Valorlcto")});
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeEntradas::CriarTelaDeVisualizacao()
{
    return new TRegistroDeEntradasVisualizacao(ui::mainWindow());
}

void AbrirRegistroDeEntradas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeEntradas(ui::mainWindow(), std::move(solicitante)));
}

}
