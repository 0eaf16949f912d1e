/*
 * Prints the IRPJ and the CSLL calculation from one set of code, with TTributoPresumido choosing
 * titles, lines and summary. The options form takes the period and creates the preview form, whose
 * constructor lays out the page and whose Calcular runs the calculation and hands over the
 * figures. Layout and figures meet by name: the bands refer to the dataset "Livro", its columns
 * and variables such as TOTALBASE, and Calcular must supply them under the same spelling. Amounts
 * stay in whole cents until they are handed to the report.
 */
#include "fiscal/federais/RelatoriosPresumidos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fiscal::federais {

namespace {

// One row whatever the period holds: the figures are the apuração's, computed in the program.
const char *const kPeriodoPresumido = "select count(*) as Documentos from DOCREC where DATAEMI >= :DATAINI and DATAEMI < dateadd(day, 1, :DATAFIM)";

constexpr double kLarguraPresumida = 718;

// One printed column, used for its heading and its detail memo alike. Campo is the column of
// "Livro" it reads; Valor marks an amount, whose heading is right-aligned and whose detail goes
// through Valor() instead of Texto().
struct TColunaPresumida {
    const char *Nome, *Cabecalho, *Campo;
    double X, Largura;
    bool Valor;
};
// Each column starts 2 units after the end of the one before (0 + 120, then 122), and the last
// ends at 650, inside the 718 of the bands. The two percentages read text columns, so they are not
// marked as amounts.
const TColunaPresumida kColunasPresumidas[] = {
    {"DetTipo", "Movimento", "Tipo", 0, 120, false},
    {"DetSaidas", "Valor contábil", "Saídas", 122, 110, true},
    {"DetPercBase", "% Base de cálculo", "PercBaseTexto", 234, 110, false},
    {"DetBase", "Base de cálculo", "Base", 346, 110, true},
    {"DetAliq", "Alíquota", "AliqTexto", 458, 80, false},
    {"DetDebito", "Débito", "Debito", 540, 110, true},
};

// Cents to reais for the report: 123456 becomes 1234.56. Calcular adds up the integers first and
// converts the result, so no floating-point error builds up in the totals.
double Reais(std::int64_t c)
{
    return double(c) / 100.0;
}

// Lays out heading, detail and summary bands in code. It needs no figures, since the memos hold
// expressions that are resolved by name when the report runs.
void MontarPresumido(report::Report &r, TTributoPresumido tributo)
{
    const bool irpj = tributo == TTributoPresumido::IRPJ;
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraPresumida, 40));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLarguraPresumida, 16),
          irpj ? QStringLiteral("DEMOSTRATIVO DO IRPJ") : QString::fromUtf8("DEMOSTRATIVO DA CONTRIBUIÇÃO SOCIAL"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
    // mid(3) drops the "Det" prefix, so the heading over DetBase is named CabBase.
    for (const TColunaPresumida &c : kColunasPresumidas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.Nome).mid(3), QRectF(c.X, 26, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 44, kLarguraPresumida, 11));
    linhas.setDataset(QStringLiteral("Livro"));
    for (const TColunaPresumida &c : kColunasPresumidas) {
        // For the column Base this gives [Livro."Base"]; the quotes let a name with an accent,
        // such as Saídas, be used as a field.
        const QString e = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.Campo));
        if (c.Valor)
            Valor(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
        else
            Texto(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
    }
    report::Band &fim = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 60, kLarguraPresumida, 80));
    Texto(fim, QStringLiteral("memTotal"), QRectF(0, 2, 120, 11), QStringLiteral("Total"), 7, true);
    // The totals repeat by hand the position and width of DetSaidas, DetBase and DetDebito, so a
    // column moved in the table must be moved here too.
    Valor(fim, QStringLiteral("TotSaidas"), QRectF(122, 2, 110, 11), QStringLiteral("[TOTALSAIDAS]"), 7, true);
    Valor(fim, QStringLiteral("TotBase"), QRectF(346, 2, 110, 11), QStringLiteral("[TOTALBASE]"), 7, true);
    Valor(fim, QStringLiteral("TotDebito"), QRectF(540, 2, 110, 11), QStringLiteral("[TOTALDEBITO]"), 7, true);
    double y = 20;
    // Holds y by reference: each call prints a label with its value and moves 12 down, so the
    // order of the calls is the order on paper.
    const auto linha = [&](const char *nome, const QString &rotulo, const char *variavel) {
        Texto(fim, QStringLiteral("mem") + QString::fromLatin1(nome), QRectF(0, y, 300, 11), rotulo, 7, true);
        Valor(fim, QStringLiteral("Val") + QString::fromLatin1(nome), QRectF(346, y, 110, 11), QStringLiteral("[%1]").arg(QString::fromLatin1(variavel)), 7);
        y += 12;
    };
    // With the title at 20, the four IRPJ lines stand at 32, 44, 56 and 68 and the last ends at
    // 79, inside the band's height of 80; one more would need a taller band. The CSLL has no
    // additional and starts its two lines at 20.
    if (irpj) {
        Texto(fim, QStringLiteral("memApuracao"), QRectF(0, y, 300, 11), QString::fromUtf8("Apuração"), 8, true);
        y += 12;
        linha("Debitos", QString::fromUtf8("Débitos"), "TOTALDEBITO");
        linha("Adicional", QStringLiteral("Adicional de Imposto de Renda"), "ADICIONAL");
        linha("Retencoes", QString::fromUtf8("Retenções"), "RETENCOES");
        linha("ARecolher", QStringLiteral("Imposto de Renda a recolher"), "ARECOLHER");
    } else {
        linha("Retencoes", QString::fromUtf8("Retenções"), "RETENCOES");
        linha("ARecolher", QString::fromUtf8("Contribuição social a recolher"), "ARECOLHER");
    }
}

// A parameter that does not exist gives an invalid QDate, not an error.
QDate DataDoParametro(db::Dataset &d, const char *nome)
{
    const db::Param *p = d.params().find(QString::fromLatin1(nome));
    return p ? p->value().toDateTime().date() : QDate();
}

}

// The base class is built before tributo_ is set, so its arguments test the constructor's
// parameter and not the member.
TApuracaoPresumidaVisualizacao::TApuracaoPresumidaVisualizacao(QWidget *dono, TTributoPresumido tributo)
    : TLivroFiscalVisualizacao(dono, tributo == TTributoPresumido::IRPJ ? QStringLiteral("ApuracaoIRPJVisualizacao") : QStringLiteral("ApuracaoCSLLVisualizacao"),
                               tributo == TTributoPresumido::IRPJ ? QStringLiteral("Apuracao de IRPJ") : QStringLiteral("Apuracao de CSLL"),
                               {QString::fromUtf8(kPeriodoPresumido)}),
      tributo_(tributo)
{
    // the IRPJ's data form is captioned without accents
    if (tributo == TTributoPresumido::IRPJ)
        setWindowTitle(QStringLiteral("Apuracao de IRPJ - Visualizacao"));
    MontarPresumido(Relatorio, tributo);
}

// Takes the period from the parameters of Principal, so they must be set before this runs. The
// same rows are built twice: for the built-in page with percentages as text, and for the
// operator's models with percentages as plain values.
void TApuracaoPresumidaVisualizacao::Calcular()
{
    const TApuracaoPresumida a =
        ApurarPresumido(ModuloDados->Empresa, tributo_, DataDoParametro(Principal, "DATAINI"), DataDoParametro(Principal, "DATAFIM"));
    const QStringList colunas{QStringLiteral("Tipo"),      QString::fromUtf8("Saídas"), QStringLiteral("PercBaseTexto"),
                              QStringLiteral("Base"),      QStringLiteral("AliqTexto"), QStringLiteral("Debito")};
    const QStringList campos{QStringLiteral("Tipo"), QString::fromUtf8("Saídas"), QStringLiteral("PercBase"),
                             QStringLiteral("Base"), QStringLiteral("Aliq"),      QStringLiteral("Debito")};
    std::vector<TLinhaDoLivro> linhas, apuracao;
    std::int64_t saidas = 0;
    const std::vector<TLinhaPresumida> &definicao = LinhasPresumidas(tributo_);
    // Definition and result are paired by position, so both must keep the same line order; the
    // double bound stops at the shorter of the two.
    for (size_t i = 0; i < definicao.size() && i < a.Linhas.size(); ++i) {
        const TValoresDaLinha &v = a.Linhas[i];
        saidas += v.Saidas;
        // In "%1%" the second percent sign is literal, so a PercBase of 8 prints as "8%".
        linhas.push_back(Linha(colunas, {QString::fromUtf8(definicao[i].Tipo), Reais(v.Saidas), QStringLiteral("%1%").arg(definicao[i].PercBase),
                                         Reais(v.Base), QStringLiteral("%1%").arg(definicao[i].Aliq), Reais(v.Debito)}));
        apuracao.push_back(Linha(campos, {QString::fromUtf8(definicao[i].Tipo), Reais(v.Saidas), definicao[i].PercBase, Reais(v.Base),
                                          definicao[i].Aliq, Reais(v.Debito)}));
    }
    report::Variables &var = Relatorio.variables();
    // Only the revenue total is added up here; the others come from the calculation as they are,
    // so the summary agrees with the tax it worked out.
    var.setValue(QStringLiteral("TOTALSAIDAS"), Reais(saidas));
    var.setValue(QStringLiteral("TOTALBASE"), Reais(a.Base));
    var.setValue(QStringLiteral("TOTALDEBITO"), Reais(a.Debitos));
    var.setValue(QStringLiteral("ADICIONAL"), Reais(a.Adicional));
    var.setValue(QStringLiteral("RETENCOES"), Reais(a.Retencoes));
    var.setValue(QStringLiteral("ARECOLHER"), Reais(a.ARecolher));
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
    // a model of the operator's reads the apuração as "frpCampos" (also "Apuracao") and the
    // withholding as "Retenção"
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The old dataset of this name is removed first, so that running the calculation again
    // replaces the rows.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("frpCampos"), std::move(apuracao)));
    Relatorio.setDatasetAlias(QStringLiteral("Apuracao"), QStringLiteral("frpCampos"));
    Relatorio.removeDataset(QString::fromUtf8("Retenção"));
    // One row with one column, which bears the same name as the dataset.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(
        QString::fromUtf8("Retenção"), std::vector<TLinhaDoLivro>{Linha({QString::fromUtf8("Retenção")}, {Reais(a.Retencoes)})}));
}

// Adapts the inherited options form to a report that asks for nothing but a period. The steps run
// in order: hide, relabel, rename the date edits, register them to be kept, and only then
// initialise and restore what was remembered.
TApuracaoPresumidaRelatorio::TApuracaoPresumidaRelatorio(QWidget *dono, TTributoPresumido tributo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, tributo == TTributoPresumido::IRPJ ? QStringLiteral("ApuracaoIRPJ") : QStringLiteral("ApuracaoCSLL"),
                             tributo == TTributoPresumido::IRPJ ? QStringLiteral("Apuracao IRPJ") : QStringLiteral("Apuracao CSLL"), QString(),
                             std::move(solicitante)),
      tributo_(tributo)
{
    // every branch, nothing to filter or order
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtFilial || l->buddy() == cbxFilial || l->buddy() == memFiltro || l == lblOrdem)
            l->hide();
    // The controls are hidden and not deleted, so the inherited pointers stay valid; the test
    // skips one that is null.
    for (QWidget *w : std::initializer_list<QWidget *>{edtFilial, cbxFilial, memFiltro, btnFiltro, cbxIgnorarFiltro, clbCampos, lblOrdem})
        if (w)
            w->hide();
    // the period of these two as their options are kept: "Periodo", "De:" and "Até:" over
    // edtDataIni and edtDataFim
    if (auto *periodo = pgnOpcoes->findChild<QGroupBox *>(QStringLiteral("grpPeriodo")))
        periodo->setTitle(QStringLiteral("Periodo"));
    // The labels are found through their buddy, the edit they belong to, so their own names do not
    // matter.
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtDataInicial)
            l->setText(QStringLiteral("De:"));
        else if (l->buddy() == edtDataFinal)
            l->setText(QString::fromUtf8("Até:"));
    // Renamed before the dates are registered and restored, so anything that goes by object name
    // from here on sees the new names. The member pointers still lead to the same edits.
    edtDataInicial->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFim"));
    modelos::GuardarDatas(MemoriaLocal, {edtDataFinal, edtDataInicial});
    Inicializar();
    RestaurarMemorias();
}

// Passes on the tax chosen at opening, so options and preview always deal with the same one.
TVisualizacaoDeRelatorio *TApuracaoPresumidaRelatorio::CriarTelaDeVisualizacao()
{
    return new TApuracaoPresumidaVisualizacao(ui::mainWindow(), tributo_);
}

// The requester is a unique_ptr, so it is moved on to the form and the caller's pointer is left
// empty.
void AbrirApuracaoIRPJ(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoPresumidaRelatorio(ui::mainWindow(), TTributoPresumido::IRPJ, std::move(solicitante)));
}

void AbrirApuracaoCSLL(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoPresumidaRelatorio(ui::mainWindow(), TTributoPresumido::CSLL, std::move(solicitante)));
}

}
