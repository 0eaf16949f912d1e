/*
 * Builds the book of outgoing fiscal documents: an options form picks the order and filter, and a
 * preview turns the query's rows into sheets with totals. The form creates the preview and, before
 * it runs, replaces its statement with one in the chosen order. When calculated, the preview reads
 * the company's record to decide whether IPI is shown, lays the page out again to suit, then
 * computes the book and publishes it to the report. One column table drives headings, cells and
 * total positions, so they stay aligned.
 */
#include "fiscal/livros/RegistroDeSaidas.h"

#include "fiscal/livros/ApuracaoDoICMS.h"
#include "fiscal/livros/RegistroDeEntradas.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace fiscal {

namespace {

// Grouping joins a document's rows that share fiscal code, ICMS rate and the other keys: bases and
// taxes are summed, while avg keeps a value repeated on each row from being multiplied. The
// grouping sits inside the derived table s, so a filter put at the marker sees the labels and the
// summed values, not the single rows.
const char *const kSaidas =
    "select * from (\n"
    "select f.CODDOC as [Espécie], f.SERDOC as [Série], f.NUMDOC as [Número], f.Numfin as Numfin, f.DATAEMI as [Emissão], f.DATMOV as DATMOV,\n"
    "  f.ESTADO as [UF Dest], avg(f.VALORCONTABILTOTAL) as [Valor contábil], f.CODFIS as [Código fiscal], sum(f.BASECALC) as BaseICMS,\n"
    "  sum(f.BaseIPI) as BaseIPI, f.AliqICMS as AliqICMS, sum(f.ICM) as ICMS, sum(f.IPI) as IPI, sum(f.[Isentas ICMS]) as [Isentas ICMS],\n"
    "  sum(f.ISENTASIPI) as [Isentas IPI], sum(f.OUTRASIPI) as [Outras IPI], sum(f.[Outras ICMS]) as [Outras ICMS], f.CODOBS as ObsICMS,\n"
    "  f.CODOBSIPI as ObsIPI, f.[Situação] as [Situação], f.Tipo as Tipo, f.MOVIMENTO as Movimento, f.FILIAL as FILIAL, f.NUMINT as NUMINT,\n"
    "  f.GRUPO as GRUPO, avg(f.TOTITENS) as Toitens, avg(f.Valorlcto) as Valorlcto\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "where f.MOVIMENTO = 'Saída' and f.FILIAL = :FILIAL\n"
    "group by f.CODDOC, f.SERDOC, f.NUMDOC, f.Numfin, f.DATAEMI, f.DATMOV, f.ESTADO, f.CODFIS, f.AliqICMS, f.CODOBS, f.CODOBSIPI, f.[Situação],\n"
    "  f.Tipo, f.MOVIMENTO, f.FILIAL, f.NUMINT, f.GRUPO\n"
    ") s /*WHERE*/";

// The filter's fields: the derived table's columns by their labels.
const char *const kCamposDasSaidas =
    "select f.CODDOC as [Espécie], f.SERDOC as [Série], f.NUMDOC as [Número], f.DATAEMI as [Emissão], f.DATMOV as DATMOV, f.ESTADO as [UF Dest],\n"
    "  f.Valorlcto as [Valor contábil], f.CODFIS as [Código fiscal], f.BASECALC as BaseICMS, f.BaseIPI as BaseIPI, f.AliqICMS as AliqICMS,\n"
    "  f.ICM as ICMS, f.IPI as IPI, f.[Isentas ICMS] as [Isentas ICMS], f.ISENTASIPI as [Isentas IPI], f.OUTRASIPI as [Outras IPI],\n"
    "  f.[Outras ICMS] as [Outras ICMS], f.CODOBS as ObsICMS, f.CODOBSIPI as ObsIPI, f.[Situação] as [Situação], f.Tipo as Tipo,\n"
    "  f.MOVIMENTO as Movimento, f.FILIAL as FILIAL, f.NUMINT as NUMINT, f.GRUPO as GRUPO\n"
    "from FDocfinRegFisNova(NULL, NULL) f";

// Each entry holds name, heading, x, width and format; a non-zero format right-aligns the heading.
// Columns leave a gap of 2: Número starts at 64 and is 46 wide, ending at 110, and Dia starts at
// 112. The names are also lookup keys for the totals, so a renamed column must be renamed there
// too.
const TColunaDoLivro kColunasDasSaidas[] = {
    {"Espécie", "Espécie", 0, 30, 0},
    {"Série", "Série\nSub-Série", 32, 30, 0},
    {"Número", "Número", 64, 46, 0},
    {"Dia", "Dia", 112, 16, 0},
    {"UF", "UF\nDest", 130, 18, 0},
    {"ValorContábil", "Valor contábil", 150, 64, 1},
    {"Contábil", "Contábil", 216, 34, 0},
    {"CFOP", "Fiscal", 252, 30, 0},
    {"Tipo", "", 284, 24, 0},
    {"Base", "Base de cálculo", 310, 64, 1},
    {"AliqICMS", "Aliq.", 376, 26, 2},
    {"Imposto", "Imposto\ndebitado", 404, 60, 1},
    {"Isentas", "Isentas ou não\ntributadas", 466, 64, 1},
    {"Outras", "Outras", 532, 64, 1},
    {"Obs", "Obs.", 598, 120, 0},
};
// Right edge of the last column: Obs starts at 598 and is 120 wide, giving 718. Moving or widening
// that column means changing this as well.
constexpr double kLarguraDasSaidas = 718;

// Finds a column by exact name, returning its x and writing its width to largura. An unknown name
// yields zero for both, so a misspelt one gives a zero-width cell at the left edge rather than an
// error.
double XDe(const char *nome, double &largura)
{
    for (const TColunaDoLivro &c : kColunasDasSaidas)
        if (qstrcmp(c.nome, nome) == 0) {
            largura = c.largura;
            return c.x;
        }
    largura = 0;
    return 0;
}

// A sheet's footer and the book's summary: the accounting value, then the ICMS sums and, with
// IPI, a line of the IPI sums.
void TotaisDasSaidas(report::Band &b, const QString &prefixo, const QString &rotulo, bool comIPI,
                     const std::function<QString(const QString &)> &valor)
{
    // The prefix keeps object names distinct between the sheet's footer and the summary, which
    // carry the same totals. The label's 148 stops just short of the accounting value's column at
    // 150.
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(0, 0, 148, 11), rotulo, 7, true);
    double w = 0;
    double x = XDe("ValorContábil", w);
    Valor(b, prefixo + QStringLiteral("TOTVALORCONTABIL"), QRectF(x, 0, w, 11), valor(QStringLiteral("TOTVALORCONTABIL")), 7, true);
    const char *const colunas[] = {"Base", "Imposto", "Isentas", "Outras"};
    const QStringList &totais = TotaisDoRegistroDeSaidas();
    for (int linha = 0; linha < (comIPI ? 2 : 1); ++linha) {
        // With IPI the tax lines go below the label, at 11 and 22; without it the single ICMS line
        // shares the label's line at 0.
        const double y = comIPI ? 11.0 * (linha + 1) : 0;
        if (comIPI) {
            x = XDe("Tipo", w);
            Texto(b, prefixo + (linha ? QStringLiteral("TipoIPI") : QStringLiteral("TipoICMS")), QRectF(x, y, w, 11),
                  linha ? QStringLiteral("IPI") : QStringLiteral("ICMS"));
        }
        for (int k = 0; k < 4; ++k) {
            x = XDe(colunas[k], w);
            // Entry 0 is passed over here; four ICMS names follow, then four for IPI. The IPI
            // line's Isentas is 1 + 1 * 4 + 2 = 7, so the list's order must match colunas.
            const QString v = totais[1 + linha * 4 + k];
            Valor(b, prefixo + v, QRectF(x, y, w, 11), valor(v));
        }
    }
    // Height is the last line's bottom plus 4: 22 + 11 + 4 = 37 with IPI, 11 + 4 = 15 without.
    b.setBounds(QRectF(b.bounds().x(), b.bounds().y(), kLarguraDasSaidas, comIPI ? 37 : 15));
}

void MontarLayoutDasSaidas(report::Report &r, bool comIPI)
{
    // The layout is built more than once on the same report, so the earlier pages are dropped
    // first.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = CabecalhoDoLivro(p, QString::fromUtf8("Registro de Saídas"), kLarguraDasSaidas, 104);
    if (auto *m = dynamic_cast<report::Memo *>(cab.findObject(QStringLiteral("memCNPJ"))))
        m->setText(QStringLiteral("CNPJ (MF) : [CNPJ]"));
    // The group titles span columns by fixed numbers, not through the table: 216 to 282 covers
    // Contábil and Fiscal, 284 to 596 runs from Tipo to Outras. Shifting a column means adjusting
    // these too.
    Texto(cab, QStringLiteral("CabDocumentos"), QRectF(0, 58, 148, 9), QStringLiteral("Documentos fiscais"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabCodificacao"), QRectF(216, 58, 66, 9), QString::fromUtf8("Codificação"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabValores"), QRectF(284, 58, 312, 9), QStringLiteral("Valores fiscais"), 6.5, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabComDebito"), QRectF(284, 67, 180, 9), QString::fromUtf8("Operações com débito do imposto"), 6.5, true,
          Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabSemDebito"), QRectF(466, 67, 130, 9), QString::fromUtf8("Operaçães s/débito do imposto"), 6.5, true,
          Qt::AlignHCenter);
    for (const TColunaDoLivro &c : kColunasDasSaidas) {
        QString cabecalho = QString::fromUtf8(c.cabecalho);
        // The table leaves this heading empty because it depends on IPI; its two lines name the
        // taxes stacked in each entry.
        if (qstrcmp(c.nome, "Tipo") == 0)
            cabecalho = comIPI ? QStringLiteral("ICMS\nIPI") : QString();
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, 78, c.largura, 24), cabecalho, 6.5, true,
              (c.formato ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    report::Band &dados = FolhasDoLivro(p, 110, kLarguraDasSaidas);
    ColunasDasLinhas(dados, kColunasDasSaidas);
    // The sheet's totals are read from the Livro data as fields prefixed F_, whereas the summary
    // below reads report variables.
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDaFolha"), QRectF(0, 140, kLarguraDasSaidas, 40));
    TotaisDasSaidas(rodape, QStringLiteral("Fol"), QStringLiteral("Total da folha :"), comIPI,
                    [](const QString &v) { return QStringLiteral("[Livro.\"F_%1\"]").arg(v); });
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 200, kLarguraDasSaidas, 40));
    TotaisDasSaidas(geral, QStringLiteral("Ger"), QStringLiteral("Total geral :"), comIPI,
                    [](const QString &v) { return QStringLiteral("[%1]").arg(VariavelDoTotalGeral(v)); });
}

}

QStringList ConsultaDoRegistroDeSaidas(bool ordenarPorNumero)
{
    // The order goes on its own line after the marker, so a filter put there still comes before
    // ORDER BY. The issue date leads in both orders: ordering by number sorts the numbers within
    // each date, not across the period.
    QStringList sql = QString::fromUtf8(kSaidas).split(u'\n');
    sql << QString::fromUtf8(ordenarPorNumero ? "ORDER BY [Emissão],[Número],[Espécie],[Série],NUMINT"
                                              : "ORDER BY [Emissão],[Espécie],[Série],[Número],NUMINT");
    return sql;
}

TRegistroDeSaidasVisualizacao::TRegistroDeSaidasVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RegistroDeSaidasVisualizacao"), QString::fromUtf8("Registro de Saídas"),
                               ConsultaDoRegistroDeSaidas(false))
{
    // Starts without IPI, since the company's record has not been read yet; Calcular lays the page
    // out again once it has.
    MontarLayoutDasSaidas(Relatorio, false);
}

void TRegistroDeSaidasVisualizacao::Calcular()
{
    if (!Empresa.isActive())
        Empresa.open();
    // With no company record the test stops before reading the field, and the book is laid out and
    // calculated without IPI.
    const bool comIPI = !Empresa.eof() && Empresa.fieldByName(QStringLiteral("UsaIPI")).value().toInt() == 1;
    Relatorio.variables().setValue(QStringLiteral("CNPJ"), Empresa.eof() ? QString() : CNPJPontuado(Empresa.fieldByName(QStringLiteral("CNPJ")).asString()));
    // the design with the IPI lines when the company's fiscal data carry IPI
    MontarLayoutDasSaidas(Relatorio, comIPI);
    Livro = CalcularRegistroDeSaidas(LinhasDoLivro(), comIPI, LinhasPorFolha);
    PublicarLivro(Relatorio, Livro, TotaisDoRegistroDeSaidas());
}

TRegistroDeSaidas::TRegistroDeSaidas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroDeSaidas"), QString::fromUtf8("Registro de Saídas"), QString::fromUtf8(kCamposDasSaidas),
                   std::move(solicitante))
{
    // the filter lands at the derived table's marker
    LigacaoDoFiltro = QStringLiteral("WHERE");
    // The box and its saved-option entry must exist before RestaurarMemorias runs at the end, or
    // the stored tick would have nowhere to go. It is written as 1 or 0; reading also takes "true"
    // in any case, and any other text clears it.
    cbxOrdenar = new QCheckBox(QString::fromUtf8("Ordenar por número das notas fiscais"), pgnOpcoes);
    cbxOrdenar->setObjectName(QStringLiteral("cbxOrdenar"));
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(cbxOrdenar, ProximaLinha(), 0);
    AvancarLinha(1);
    MemoriaLocal.addText(QStringLiteral("cbxOrdenar.Checked"), [this] { return cbxOrdenar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                         [this](const QString &t) { cbxOrdenar->setChecked(t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0); });
    Inicializar();
    // Filter fields and columns are paired by position, up to the shorter list. Each gets the
    // prefix s because the filter is applied outside the derived table, where the inner alias f no
    // longer exists; the labels in kCamposDasSaidas must therefore also exist in kSaidas.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeSaidas::CriarTelaDeVisualizacao()
{
    return new TRegistroDeSaidasVisualizacao(ui::mainWindow());
}

void TRegistroDeSaidas::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    // a data form made for this run: its order is set once, never appended again
    db::Dataset &q = ObterQueryPrincipal();
    // The query is closed before its text changes, and the whole statement is set anew, replacing
    // the default order given at construction.
    q.close();
    q.setSql(ConsultaDoRegistroDeSaidas(cbxOrdenar->isChecked()));
}

void AbrirRegistroDeSaidas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeSaidas(ui::mainWindow(), std::move(solicitante)));
}

}
