/*
 * Lays out and fills the model P1 entries register, where the ICMS and IPI values of a line stand
 * side by side. Its screen reads two queries: the base's, which gives the lines, and Valores,
 * which gives the tax values. Calcular loads Valores into memory, lets CalcularModeloP1 join the
 * two into one book, decides whether the sheet footer shows, and publishes the result through
 * PublicarLivro, shared with the plain entries register. The layout is built once in the
 * constructor and finds its data by column and variable name.
 */
#include "fiscal/livros/RegistroDeEntradasP1.h"

#include "fiscal/livros/RegistroDeEntradas.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

namespace fiscal {

namespace {

const char *const kCamposDoModeloP1 =
    "select f.AliqICMS as AliqICMS, f.BASECALC as Base, f.CODOBS as Observacao, f.CODDOC as [Espécie], f.CODFIS as [Código fiscal],\n"
    "  f.DATAEMI as [Emissão], f.ESTADO as [UF Dest.], f.ICM as Imposto, f.NUMCAD as Emitente, f.NUMDOC as [Número], f.NUMINT as NUMINT,\n"
    "  f.SERDOC as [Série], f.Valorlcto as [Valor contábil]\n"
    "from FDocfinRegFisNova(NULL, NULL) f";

// The same 2 unit gap runs between neighbours, and the last column ends at 752 + 238 = 990. The
// captions in MontarLayoutP1 cover runs of these columns: ICMS goes from 370 to 530 + 62 = 592,
// and IPI from 594 to 688 + 62 = 750.
const TColunaDoLivro kColunasP1[] = {
    {"DataDaEntrada", "Data de\nentrada", 0, 38, 3},
    {"Espécie", "Espécie", 40, 26, 0},
    {"Série", "Série\nsub-\nsérie", 68, 22, 0},
    {"Número", "Número", 92, 44, 0},
    {"Emissão", "Data do\ndocumento", 138, 38, 3},
    {"Emitente", "Código\ndo\nemitente", 178, 38, 0},
    {"UF", "UF\nOrigem", 218, 18, 0},
    {"ValorContábil", "Valor\nContábil", 238, 66, 1},
    {"Contábil", "Contábil", 306, 30, 0},
    {"CFOP", "Fiscal", 338, 30, 0},
    {"CodICMS", "Cód.\n(a)", 370, 56, 0},
    {"BaseICMS", "Base de cálculo/\nvalor da operação", 428, 70, 1},
    {"AliqICMS", "Aliq.", 500, 28, 2},
    {"ICMS", "Imposto\ncreditado", 530, 62, 1},
    {"CodIPI", "Cód.\n(a)", 594, 20, 0},
    {"BaseIPI", "Base de cálculo/\nvalor da operação", 616, 70, 1},
    {"IPI", "Imposto\ncreditado", 688, 62, 1},
    {"Observações", "Observações", 752, 238, 0},
};
constexpr double kLarguraP1 = 990;

const TColunaDoLivro &ColunaP1(const char *nome)
{
    return ColunaDoLivro(kColunasP1, nome);
}

// A footer: the accounting total, then the ICMS lines under the ICMS columns and the IPI lines
// beside them under the IPI columns.
void TotaisP1(report::Band &b, const QString &prefixo, const QString &rotulo, const std::function<QString(const char *)> &valor)
{
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(0, 0, 236, 11), rotulo, 7, true);
    const TColunaDoLivro &contabil = ColunaP1("ValorContábil");
    Valor(b, prefixo + QStringLiteral("TOTCONTABIL"), QRectF(contabil.x, 0, contabil.largura, 11), valor("TOTCONTABIL"), 7, true);
    // Each side has its own running height, so both lists start right under the accounting total
    // whatever order the entries come in.
    double yICMS = 11, yIPI = 11;
    for (const TTotalDoModeloP1 &t : TotaisDoModeloP1()) {
        if (!t.Coluna)
            continue;
        // Anything other than IPI in Coluna goes to the ICMS side; entries with a null Coluna were
        // skipped above.
        const bool ipi = QLatin1String(t.Coluna) == QLatin1String("IPI");
        // A reference, so the increment at the end of the loop advances the side that was written
        // and leaves the other alone.
        double &y = ipi ? yIPI : yICMS;
        const TColunaDoLivro &cod = ColunaP1(ipi ? "CodIPI" : "CodICMS"), &base = ColunaP1(ipi ? "BaseIPI" : "BaseICMS"),
                             &imposto = ColunaP1(ipi ? "IPI" : "ICMS");
        const QString sufixo = QString::fromUtf8(t.VariavelDaBase);
        Texto(b, prefixo + QStringLiteral("Cod") + sufixo, QRectF(cod.x, y, cod.largura, 11), QString::fromUtf8(t.Rotulo));
        Valor(b, prefixo + sufixo, QRectF(base.x, y, base.largura, 11), valor(t.VariavelDaBase));
        // Without a tax variable the row shows its code and base and leaves the tax column blank.
        if (t.VariavelDoImposto)
            Valor(b, prefixo + QString::fromUtf8(t.VariavelDoImposto), QRectF(imposto.x, y, imposto.largura, 11), valor(t.VariavelDoImposto));
        y += 11;
    }
    // The longer side sets the height: three ICMS rows and two IPI rows end at 44 and 33, so the
    // band is 48 high.
    b.setBounds(QRectF(b.bounds().x(), b.bounds().y(), kLarguraP1, std::max(yICMS, yIPI) + 4));
}

void MontarLayoutP1(report::Report &r)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = CabecalhoDoLivro(p, QStringLiteral("REGISTRO DE ENTRADAS"), kLarguraP1, 140);
    LegendaDosValoresFiscais(cab, 640);
    Texto(cab, QStringLiteral("CabDocumentos"), QRectF(40, 92, 196, 9), QStringLiteral("Documentos fiscais"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabCodificacao"), QRectF(306, 92, 62, 9), QString::fromUtf8("Codificação"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabICMS"), QRectF(370, 92, 222, 9), QStringLiteral("ICMS"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabIPI"), QRectF(594, 92, 156, 9), QStringLiteral("IPI"), 6.5, true, Qt::AlignHCenter);
    CabecalhosDasColunas(cab, kColunasP1, 102, 36);

    report::Band &dados = FolhasDoLivro(p, 150, kLarguraP1);
    ColunasDasLinhas(dados, kColunasP1);
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDaFolha"), QRectF(0, 180, kLarguraP1, 70));
    // The F_ columns exist once PublicarLivro has run with the names of VariaveisDoModeloP1, which
    // must therefore cover the variables named in TotaisDoModeloP1 and TOTCONTABIL.
    TotaisP1(rodape, QStringLiteral("Fol"), QStringLiteral("Total da folha:"),
             [](const char *v) { return QStringLiteral("[Livro.\"F_%1\"]").arg(QString::fromUtf8(v)); });
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 260, kLarguraP1, 70));
    TotaisP1(geral, QStringLiteral("Ger"), QStringLiteral("Total geral:"),
             [](const char *v) { return QStringLiteral("[%1]").arg(VariavelDoTotalGeral(QString::fromUtf8(v))); });
}

}

TRegistroDeEntradasP1Visualizacao::TRegistroDeEntradasP1Visualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RegistroDeEntradasP1Visualizacao"), QStringLiteral("Registro de entradas - Modelo P1"),
                               ConsultaDoModeloP1())
{
    // Without the data module the query is left with no connection, but the screen and its layout
    // can still be built.
    if (ModuloDados)
        Valores.setConnection(&ModuloDados->Empresa);
    Valores.setLockType(db::LockType::ReadOnly);
    Valores.setCommandTimeout(0);
    Valores.setSql(ConsultaDosValoresDoModeloP1());
    // Consultas holds a pointer to the member, which stays valid as long as the screen itself.
    Consultas << &Valores;
    MontarLayoutP1(Relatorio);
}

void TRegistroDeEntradasP1Visualizacao::Calcular()
{
    if (!Valores.isActive())
        Valores.open();
    std::vector<TLinhaDoLivro> valores;
    QStringList colunas;
    // The column names are read once and given to each line, so the values below must be added in
    // the same field order.
    for (int i = 0; i < Valores.fieldCount(); ++i)
        colunas << Valores.field(i).fieldName();
    // Starts from first() because the dataset may already be open and standing at another row.
    for (Valores.first(); !Valores.eof(); Valores.next()) {
        TLinhaDoLivro l;
        l.Colunas = colunas;
        for (int i = 0; i < Valores.fieldCount(); ++i)
            l.Valores << Valores.field(i).value();
        valores.push_back(std::move(l));
    }
    // Folhas decides the footer's visibility just below. It is set on every run, to true as well
    // as to false, so a footer hidden by a book of one sheet comes back with a longer one.
    Livro = CalcularModeloP1(LinhasDaConsulta(), valores, LinhasPorFolha);
    // a book of one sheet prints its grand total alone
    if (report::Band *rodape = Relatorio.findBand(QStringLiteral("bndTotalDaFolha")))
        rodape->setVisible(Livro.Folhas > 1);
    // PublicarLivro works on its own copy, so Livro keeps the lines without the F_ columns.
    PublicarLivro(Relatorio, Livro, VariaveisDoModeloP1());
}

TRegistroDeEntradasP1::TRegistroDeEntradasP1(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroDeEntradasP1"), QStringLiteral("Registro de entradas - Modelo P1"),
                   QString::fromUtf8(kCamposDoModeloP1), std::move(solicitante))
{
    Inicializar();
    // One name per column of kCamposDoModeloP1, in the same order, each being the source column
    // and not its alias: BASECALC stands for Base.
    NomearCamposDoFiltro({QStringLiteral("AliqICMS"), QStringLiteral("BASECALC"), QStringLiteral("CODOBS"), QStringLiteral("CODDOC"),
                          QStringLiteral("CODFIS"), QStringLiteral("DATAEMI"), QStringLiteral("ESTADO"), QStringLiteral("ICM"),
                          QStringLiteral("NUMCAD"), QStringLiteral("NUMDOC"), QStringLiteral("NUMINT"), QStringLiteral("SERDOC"),
                          QStringLiteral("Valorlcto")});
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeEntradasP1::CriarTelaDeVisualizacao()
{
    return new TRegistroDeEntradasP1Visualizacao(ui::mainWindow());
}

void AbrirRegistroDeEntradasP1(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeEntradasP1(ui::mainWindow(), std::move(solicitante)));
}

}
