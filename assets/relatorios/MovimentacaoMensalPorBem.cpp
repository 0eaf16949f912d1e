/*
 * Prints one month's position of each asset, grouped by ledger account, with a book balance per
 * asset and a total per account. The options window supplies the month and whether earlier
 * write-offs are shown; the view owns the query Movimento and the page. PrepararTelaDeVisualizacao
 * first settles the marker in the SQL, then PassarParametros derives three dates from the one the
 * user picked. The balance is worked out by report expressions, not by the query, so the column
 * names in the SQL and in the layout must agree.
 */
#include "assets/relatorios/MovimentacaoMensalPorBem.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLocale>

namespace movimentacao_mensal_por_bem {

// The assets written off in earlier months come in or stay out where the marker stands.
const char *const kMovimentoPorBem[] = {
    "select BENS.CODCTA as Conta, LCBA1.A01_DESCTA as A01_descta, BENS.NUMBEM as Numbem, BENS.DESRESBEM as desresbem,",
    " BENS.DTAAQS as dtaaqs, BENS.SITBEM as sitbem, BENS.CLASSE as CLASSE, BENS.PATRIMONIO as PATRIMONIO, BENS.LOCAL as Local,",
    " BENS.CONTACC as CONTACC, BENS.VALAQS as [Valor de Aquisição],",
    " dbo.ObterBaixaBem(BENS.NUMBEM, :DataIni) as Baixa, dbo.ObterAdiçãoBem(BENS.NUMBEM, :DataIni) as [Adição],",
    " dbo.ObterAdiçãoAcumuladaBem(BENS.NUMBEM, :DataIni) as [Adição acumulada], dbo.ObterDepreciacaoBem(BENS.NUMBEM, :DataIni) as [Depreciação],",
    " dbo.ObterTransferenciaBem(BENS.NUMBEM, :DataIni) as [Transferência],",
    " dbo.ObterTransferenciaAcumuladaBem(BENS.NUMBEM, :DataIni) as [Transferência acumulada],",
    " dbo.ObterReavaliacaoBem(BENS.NUMBEM, :DataIni) as [Reavaliação], dbo.ObterReavaliacaoAcumuladaBem(BENS.NUMBEM, :DataIni) as [Reavaliação Acumulada],",
    // the month's accumulated depreciation, else the opening one
    " coalesce((select s.VALDEP from SDOBEM s where s.NUMBEM = BENS.NUMBEM and s.GRUPO = '0' and s.DATASDO >= :Ini and s.DATASDO < :Fim),",
    "  (select b.VALDEP from BSEBEM b where b.NUMBEM = BENS.NUMBEM and b.GRUPO = '0'), 0) as [Depreciação acumulada]",
    "from BENS inner join LCBA1 on LCBA1.A01_CODCTA = BENS.CODCTA and LCBA1.NUMPLC = dbo.ObterNUMPLC(:DataIni)",
    "where BENS.DTAAQS < :Fim",
    "/*Baixados*/",
    "/*WHERE*/",
    "order by BENS.CODCTA, BENS.DESRESBEM",
};

// Builds a report expression, not a formatted number: "Baixa" becomes [FORMATFLOAT('#,##0.00',
// [frpCampos."Baixa"])], which the report evaluates for each row.
QString MoedaDoMovimento(const QString &campo) { return QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"%1\"])]").arg(campo); }

}

using namespace movimentacao_mensal_por_bem;

TMovimentacaoMensalPorBemVisualizacao::TMovimentacaoMensalPorBemVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("MovimentacaoMensalPorBemVisualizacao"));
    setWindowTitle(QString::fromUtf8("Movimentação Mensal Por Bem"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    // The query calls eight dbo functions for each asset and can run long on a large register;
    // zero is the usual way to ask for no time limit.
    Movimento.setCommandTimeout(0);
    QStringList sql;
    // The accumulated depreciation falls back in steps: the month's row in SDOBEM, then the
    // opening row in BSEBEM, then 0. The inner join to LCBA1 means that an asset whose account is
    // not in the chart for that date is not listed.
    for (const char *l : kMovimentoPorBem)
        sql << QString::fromUtf8(l);
    Movimento.setSql(sql);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The layout's expressions refer to frpCampos, so Movimento takes over that name.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Consultas << &Movimento;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QString::fromUtf8("Movimentação Mensal Por Bem"), 1000);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, 1000, 34));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 1000, 12), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &conta = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 60, 1000, 14));
    // A new group starts whenever Conta changes from one row to the next. This relies on the
    // query's order by, which has CODCTA first; another order would split an account into several
    // groups.
    conta.setCondition(QStringLiteral("[frpCampos.\"Conta\"]"));
    conta.addMemo(QStringLiteral("grpConta"), QRectF(0, 0, 600, 12),
                  QString::fromUtf8("Conta Contábil: [frpCampos.\"Conta\"] - [frpCampos.\"A01_descta\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 78, 1000, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("detBem"), QRectF(0, 0, 200, 12), QStringLiteral("[frpCampos.\"Numbem\"] - [frpCampos.\"desresbem\"]"));
    // Pairs each memo with its query column, in printing order. The accumulated columns are
    // printed for additions, transfers, depreciation and revaluations; the month's own figures are
    // in the query but have no column here.
    const struct {
        const char *nome, *campo;
    } colunas[] = {{"detAquisicao", "Valor de Aquisição"}, {"detAdicao", "Adição acumulada"}, {"detDepreciacao", "Depreciação acumulada"},
                   {"detTransferencia", "Transferência acumulada"}, {"detReavaliacao", "Reavaliação Acumulada"}, {"detBaixa", "Baixa"}};
    // The six columns start at 200, 312, 424, 536, 648 and 760, each 110 wide with a gap of 2. The
    // loop leaves x at 872, where the balance goes, ending at 982 within the page's 1000.
    double x = 200;
    for (const auto &c : colunas) {
        dados.addMemo(QString::fromLatin1(c.nome), QRectF(x, 0, 110, 12), MoedaDoMovimento(QString::fromUtf8(c.campo)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        x += 112;
    }
    // the book balance: what was acquired, added and revalued, less what left and was depreciated
    const QString saldo = QString::fromUtf8("[frpCampos.\"Valor de Aquisição\"] - [frpCampos.\"Transferência acumulada\"] + "
                                            "[frpCampos.\"Adição acumulada\"] - [frpCampos.\"Depreciação acumulada\"] + "
                                            "[frpCampos.\"Reavaliação Acumulada\"]");
    // With an acquisition of 1000, transfers of 100, additions of 200, depreciation of 300 and a
    // revaluation of 50, the row prints 1000 - 100 + 200 - 300 + 50 = 850.00.
    dados.addMemo(QStringLiteral("detSaldo"), QRectF(x, 0, 110, 12), QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(saldo))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &total = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalConta"), QRectF(0, 96, 1000, 14));
    total.addMemo(QStringLiteral("totConta"), QRectF(0, 0, 600, 12),
                  QString::fromUtf8("Totais da conta contábil: [frpCampos.\"Conta\"] - [frpCampos.\"A01_descta\"]"));
    // Sums the same expression over the rows of bndDados, so the total agrees with the lines above
    // it. It reuses x to stand under the balance column; a column added to the list moves both.
    total.addMemo(QStringLiteral("totSaldo"), QRectF(x, 0, 110, 12),
                  QStringLiteral("[FORMATFLOAT('#,##0.00', SUM(%1, bndDados))]").arg(saldo))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TMovimentacaoMensalPorBem::TMovimentacaoMensalPorBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MovimentacaoMensalPorBem"));
    setWindowTitle(QString::fromUtf8("Movimentação Mensal Por Bem"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Returns no rows because of 1=0; only the columns are wanted.
    Campos.setSql(QStringLiteral("select NUMBEM, DESRESBEM, CODCTA, CLASSE, PATRIMONIO, LOCAL, CONTACC, SITBEM from BENS where 1=0"));
    Campos.open();
    auto *campos = new QFormLayout;
    edtMes = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtMes"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // Proposes the last day of the previous month: 15/03/2024 goes to 01/03, then 01/02, and ends
    // as 29/02/2024.
    edtMes->setDate(UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -1)));
    campos->addRow(QString::fromUtf8("Mês:"), edtMes);
    cbxMostrarBaixados = new QCheckBox(QString::fromUtf8("Mostrar bens baixados em meses anteriores"), pgnOpcoes);
    cbxMostrarBaixados->setObjectName(QStringLiteral("cbxMostrarBaixados"));
    campos->addRow(QString(), cbxMostrarBaixados);
    // Placed only if the page uses a grid: fifth row, across two columns.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(campos, 4, 0, 1, 2);
    Inicializar();
}

QString TMovimentacaoMensalPorBem::DescricaoDasOpcoes()
{
    // The locale is fixed so that the month's name is in Portuguese whatever the system language.
    return QString::fromUtf8("Mês: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(edtMes->date(), QStringLiteral("MMMM/yyyy"));
}

TVisualizacaoDeRelatorio *TMovimentacaoMensalPorBem::CriarTelaDeVisualizacao()
{
    return new TMovimentacaoMensalPorBemVisualizacao(ui::mainWindow());
}

void TMovimentacaoMensalPorBem::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TMovimentacaoMensalPorBemVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // Works on the view's copy of the SQL, so kMovimentoPorBem keeps its marker for the next view.
    QStringList sql = tela->Movimento.sql();
    // only the assets still active or written off in the month, unless asked for all
    sql.replaceInStrings(QStringLiteral("/*Baixados*/"),
                         cbxMostrarBaixados->isChecked() ? QString()
                                                         : QStringLiteral("and (BENS.DATASIT is null or (BENS.DATASIT >= :Ini and BENS.DATASIT < :Fim))"));
    // The added condition brings in further uses of :Ini and :Fim, so the text must be in place
    // before PassarParametros assigns them.
    tela->Movimento.setSql(sql);
}

void TMovimentacaoMensalPorBem::PassarParametros()
{
    auto *tela = qobject_cast<TMovimentacaoMensalPorBemVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // Any day of the month may be picked. For 29/02/2024, Ini is 01/02/2024 and Fim is 01/03/2024.
    const QDate inicio = PrimeiroDiaDoMes(edtMes->date());
    // Despite its name, DataIni receives the day picked, not the first of the month; it is the
    // date given to the dbo functions.
    tela->Movimento.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtMes->date(), QTime(0, 0)));
    tela->Movimento.paramByName(QStringLiteral("Ini")).setValue(QDateTime(inicio, QTime(0, 0)));
    // Fim is the first day after the month and is compared with "<", so a row dated 29/02 at 18:00
    // still belongs to February.
    tela->Movimento.paramByName(QStringLiteral("Fim")).setValue(QDateTime(inicio.addMonths(1), QTime(0, 0)));
}

void AbrirMovimentacaoMensalPorBem(std::unique_ptr<TSolicitante> solicitante)
{
    // Stays in scope until the form has been built and shown, which includes the queries run by
    // the constructor.
    TAmpulheta ampulheta;
    MostrarForm(new TMovimentacaoMensalPorBem(ui::mainWindow(), std::move(solicitante)));
}
