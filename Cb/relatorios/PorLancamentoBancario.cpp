/*
 * Opens three windows on the entries that bank movements made: a ledger, a general journal and a
 * journal query. The first two are variants of shared reports: each makes its preview in
 * CriarTelaDeVisualizacao and fills it in AbrirDataSets through the shared calculation, told by an
 * argument to keep to bank entries. The ledger's preview must be made first, because the period
 * checked there is the one it computes with. The query sets up its own SQL and grid, settles its
 * dates in ExecutarConsulta, hands them over in PassarParametros and keeps its column layout
 * between openings.
 */
#include "Cb/relatorios/PorLancamentoBancario.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/DiarioConsulta.h"
#include "Cb/relatorios/LinhaDoPeriodo.h"
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

TRazaoPorLancamentoBancario::TRazaoPorLancamentoBancario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("RazaoPorLancamentoBancario"), QString::fromUtf8("Razão por lançamento bancário"),
                         std::move(solicitante))
{
    Concluir();
    // no partnership and no works: the bank entries carry neither
    for (QWidget *w : std::initializer_list<QWidget *>{lblObra, edtObra, lblSCP, edtSCP})
        w->hide();
}

TVisualizacaoDeRelatorio *TRazaoPorLancamentoBancario::CriarTelaDeVisualizacao()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    // Kept in the member because AbrirDataSets computes with it. A period that fails the checks
    // throws here, before the preview window is created.
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    auto *v = new TRazaoVisualizacao(ui::mainWindow());
    v->setWindowTitle(QString::fromUtf8("Razão por lançamento bancário"));
    v->Mascara = periodo_.Mascara;
    return v;
}

void TRazaoPorLancamentoBancario::AbrirDataSets()
{
    auto *tela = qobject_cast<TRazaoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // no partnership and no works: the ledger's places take neither
    std::vector<TContaDoRazao> contas = CalcularRazao(ModuloDados->Empresa, periodo_, OpcoesContabeis(), true);
    // CalcularRazao leaves the parent accounts blank; they are read here, before Preencher copies
    // them into the rows.
    LerContasSuperiores(ModuloDados->Empresa, periodo_.Plano, contas);
    tela->Preencher(contas);
}

TDiarioGeralPorLancamentoBancario::TDiarioGeralPorLancamentoBancario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDiarioGeral(dono, std::move(solicitante))
{
    // The base constructor has already run for the general journal, so the name and caption are
    // replaced first: DefinirTitulo and RestaurarMemorias below work from them.
    setObjectName(QStringLiteral("DiarioGeralPorLancamentoBancario"));
    setWindowTitle(QString::fromUtf8("Diário geral por lançamento bancário"));
    // the report's title is the window's caption
    DefinirTitulo();
    // its pages are always "Página", whatever the installation numbers its general journal by
    PrefixoDaPagina = QString::fromUtf8("Página ");
    // the options kept under this window's own name
    RestaurarMemorias();
}

namespace por_lancamento_bancario {

// Turns the edit's blank, held as its minimum date, into an invalid QDate, so that a side left
// open is not taken for a real day of long ago.
QDate Data(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

} // namespace por_lancamento_bancario

TVisualizacaoDeRelatorio *TDiarioGeralPorLancamentoBancario::CriarTelaDeVisualizacao()
{
    auto *v = new TDiarioGeralVisualizacao(ui::mainWindow());
    v->setWindowTitle(QString::fromUtf8("Diário geral por lançamento bancário"));
    return v;
}

void TDiarioGeralPorLancamentoBancario::AbrirDataSets()
{
    auto *tela = qobject_cast<TDiarioGeralVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // No PeriodoContabil check comes before this: blank dates reach the calculation as invalid
    // ones, and the period may start before the plan's opening balance.
    tela->Preencher(CalcularDiarioGeral(ModuloDados->Empresa, por_lancamento_bancario::Data(edtDataini), por_lancamento_bancario::Data(edtDatafin),
                                        cbxDescConta->isChecked(), TFonteDoDiario::PorLancamentoBancario, FiltroDoDiario(), &CamposDoFiltro),
                    cbxTotalizar->isChecked(), rbtOficial->isChecked());
}

TDiarioConsultaPorLancamentoBancario::TDiarioConsultaPorLancamentoBancario(QWidget *dono) : TConsulta(dono)
{
    setObjectName(QStringLiteral("DiarioConsultaPorLancamentoBancario"));
    setWindowTitle(QString::fromUtf8("Diário: Consulta por lançamento bancário"));
    resize(900, 480);
    // ExecutarConsulta asks MDConsultas for the plan's first day, so it is created here when no
    // other window has done so.
    if (ModuloDados && !MDConsultas)
        CriarMDConsultas();
    const TDatasDoPeriodo periodo = LinhaDoPeriodo(pnlSuperior, QString::fromUtf8("Mostrar diário entre"), QStringLiteral("e"));
    edtDataini = periodo.Inicio;
    edtDatafin = periodo.Fim;
    // The select is wrapped as t so that conditions at the WHERE mark can name its aliases, such
    // as Pessoa, which SQL does not allow in the WHERE of the select that defines them. The dates
    // are compared by datediff in days, so an entry of 31/03 at 18:00 is 0 days from 31/03 and
    // stays in.
    qryBase.setSql(QString::fromUtf8(
        "select * from (select v.Data, v.NUMLCT, v.A02_CODCTA, v.a01_descta as A01_DESCTA, v.A02_HISTOR, v.[Tipo de contabilização],\n"
        "  v.[Documento contabilizado], v.NOMECAD as Pessoa, v.[Tipo do documento contabilizado], v.[Documento bancário], v.Favorecido,\n"
        "  v.A02_VALOR, v.A02_D_C, x.A02_CODDOC, v.Numint as [Número interno do documento contabilizado],\n"
        "  v.NUMLAN as [Número do lançamento bancário], p.MASCPCONTA as Mascara\n"
        "  from (select b.*, c.NOMECAD from LctoContabilPorLancamentoBancario b left join CADASTRO c on c.NUMCAD = b.NUMCAD) v\n"
        "  inner join LCBA2 x on x.ID = v.Id left join LCBA1Hdr p on p.NUMPLC = v.NUMPLC\n"
        "  where datediff(day, :DATAINI, v.Data) >= 0 and datediff(day, v.Data, :DATAFIN) >= 0) t\n"
        "/*WHERE*/\n"
        "order by Data, NUMLCT"));
    // The select returns the bare code and its mask but no column Conta, which the list of columns
    // below counts on.
    ContaPelaMascaraDoPlano(qryBase);
    static const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {
        {"Data", "Data", 9},
        {"NUMLCT", "Número", 8},
        {"Conta", "Conta", 12},
        {"A01_DESCTA", "Descrição da conta", 30},
        {"A02_HISTOR", "Histórico", 40},
        {"Tipo de contabilização", "Tipo de contabilização", 16},
        {"Documento contabilizado", "Documento contabilizado", 12},
        {"Pessoa", "Pessoa", 25},
        {"Tipo do documento contabilizado", "Tipo do documento contabilizado", 12},
        {"Documento bancário", "Documento bancário", 12},
        {"Favorecido", "Favorecido", 20},
        {"A02_VALOR", "Valor", 12},
        {"A02_D_C", "D/C", 3},
        {"A02_CODDOC", "Observação", 12},
        {"Número interno do documento contabilizado", "Número interno do documento contabilizado", 10},
        {"Número do lançamento bancário", "Número do lançamento bancário", 10},
    };
    // Chained, so that handlers already on afterOpen still run. A column that the query does not
    // return is skipped.
    qryBase.afterOpen.chain([](db::Dataset &d) {
        for (const auto &c : colunas)
            if (db::Field *f = d.findField(QString::fromUtf8(c.campo))) {
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
                f->setDisplayWidth(c.largura);
            }
        if (db::Field *f = d.findField(QStringLiteral("A02_VALOR")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
    });
    // the plan's code and its mask stay out of the grid: "Conta" shows the code masked
    QStringList selecionadas;
    // Each entry is field, width and title, with a tab after each: NUMLCT, 8 and Número for the
    // second column.
    for (const auto &c : colunas)
        selecionadas << QStringLiteral("%1\t%2\t%3\t").arg(QString::fromUtf8(c.campo)).arg(c.largura).arg(QString::fromUtf8(c.titulo));
    grdBase->setSelected(selecionadas);
    // Started only once the SQL, the handlers and the default columns are in place; the stored
    // layout comes after it, so that it prevails over the default widths and order.
    Iniciar();
    // a column the stored layout does not know stays where the grid put it
    ui::restoreGridLayout(*grdBase, settings::RegistryStorage(), objectName());
}

TDiarioConsultaPorLancamentoBancario::~TDiarioConsultaPorLancamentoBancario()
{
    // Saved in this destructor because the grid still exists here; the base class's destructors
    // run afterwards.
    settings::RegistryStorage registro;
    ui::saveGridLayout(*grdBase, registro, objectName());
}

void TDiarioConsultaPorLancamentoBancario::ExecutarConsulta(bool inicial)
{
    // A blank start brings in the current month: on 17/02/2024 the dates become 01/02/2024 and
    // 29/02/2024. An end typed alone is overwritten as well.
    if (edtDataini->date() == edtDataini->minimumDate()) {
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
        edtDatafin->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    }
    // only when the window opens: a month before the plan's first day starts on it
    if (inicial && MDConsultas)
        if (const QDate primeiro = MDConsultas->ObterDataInicialDoPlano(); primeiro.isValid()) {
            // With a plan starting on 10/03, the month 01/03 to 31/03 becomes 10/03 to 31/03,
            // while a month wholly before it shrinks to the single day 10/03.
            if (edtDataini->date() <= primeiro)
                edtDataini->setDate(primeiro);
            if (edtDatafin->date() <= primeiro)
                edtDatafin->setDate(primeiro);
        }
    // the rows read again over fresh columns: the columns as the operator has them now stay
    if (!inicial) {
        settings::RegistryStorage registro;
        ui::saveGridLayout(*grdBase, registro, objectName());
    }
    TConsulta::ExecutarConsulta(inicial);
    if (!inicial)
        ui::restoreGridLayout(*grdBase, settings::RegistryStorage(), objectName());
}

void TDiarioConsultaPorLancamentoBancario::PassarParametros()
{
    // Midnight is enough for both ends, since the SQL compares whole days.
    if (db::Param *p = qryBase.findParam(QStringLiteral("DATAINI")))
        p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    if (db::Param *p = qryBase.findParam(QStringLiteral("DATAFIN")))
        p->setValue(QDateTime(edtDatafin->date(), QTime(0, 0)));
}

void AbrirRazaoPorLancamentoBancario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorLancamentoBancario(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDiarioGeralPorLancamentoBancario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDiarioGeralPorLancamentoBancario(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDiarioConsultaPorLancamentoBancario()
{
    MostrarForm(new TDiarioConsultaPorLancamentoBancario(ui::mainWindow()));
}
