/*
 * Summarises the month's asset accounting lines, posts or closes that month, lists the lines for
 * checking and lets the posted month be set by hand. The two report windows follow the same path:
 * they read the lines for the month's last day, mask the account codes, write them to a work table
 * and let a preview query that table. Table and queries share the company connection, and the
 * table must be written before the preview's query opens. Posting goes through the asset
 * accounting functions, after which the window reads the parameters again so its controls follow
 * the new posted month. The opening functions at the end refuse to continue until a month has been
 * calculated.
 */
#include "assets/contabilizacao/ContabilizacaoAtivo.h"

#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace contabilizacao_ativo {

// Lower limit of the month pickers, and also the test for a usable calculation: an earlier
// DataSaldo counts as no calculation in VerificarCalculo.
const QDate kPrimeiroMes(1994, 9, 1);
// The leading # makes these SQL Server temporary tables, visible only to the session that created
// them. The code that fills them and the queries that read them must therefore use the same
// connection.
const QString kTabelaDoResumo = QStringLiteral("#ContabilizacaoAtivo");
const QString kTabelaDaConferencia = QStringLiteral("#ConferenciaAtivo");

// The cost centres print as their register writes them, by the company's mask.
QString MascaraDosCentrosDeCusto()
{
    // Takes the mask from the first row; with no row the mask is an empty string.
    db::Dataset p(QStringLiteral("qryMascCCusto"));
    p.setConnection(&ModuloDados->Empresa);
    p.setSql(QStringLiteral("select MascCCusto from PEMPRESA"));
    p.open();
    return p.isEmpty() ? QString() : p.field(0).asString().trimmed();
}

// Only month and year are displayed, but the widget still holds a full date with a day. Callers
// convert it with UltimoDiaDoMes before using it as a month, so 15 March 2024 counts as 31 March
// 2024.
QDateEdit *CampoDoMes(QWidget *dono, const char *nome)
{
    auto *e = new QDateEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// The month pickers of both windows: from September 1994 to the calculated month, showing the
// posted month (the calculated one when that lies outside).
void PrepararMes(QDateEdit *mes, const assets::TParametrosDaContabilizacao &p)
{
    // The limits are set before the date because Qt forces a date into the range in effect.
    mes->setMinimumDate(kPrimeiroMes);
    if (p.DataSaldo.isValid() && p.DataSaldo >= kPrimeiroMes)
        mes->setMaximumDate(p.DataSaldo);
    // With May 2024 calculated and April posted, April is shown. If the posted month were June, or
    // missing, May would be shown instead.
    const QDate mostrado = p.MesContabilizado;
    mes->setDate(mostrado.isValid() && mostrado >= kPrimeiroMes && (!p.DataSaldo.isValid() || mostrado <= p.DataSaldo) ? mostrado
                                                                                                                         : p.DataSaldo);
}

// The opening functions call this before building a window, so the windows they open have a valid
// DataSaldo that is not before kPrimeiroMes.
void VerificarCalculo(const assets::TParametrosDaContabilizacao &p)
{
    if (!p.DataSaldo.isValid() || p.DataSaldo < kPrimeiroMes)
        throw EErro(QString::fromUtf8("Não há cálculo efetuado"));
}

// The locale is fixed to Brazilian Portuguese, so the month name in the report heading does not
// follow the system language.
QString TextoDoMes(const QDateEdit *mes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(mes->date(), QStringLiteral("MMMM/yyyy"));
}

// Wraps a report expression, not a value: the report evaluates the resulting text for each row.
// The argument must already carry its own brackets, as in [frpCampos."Valor"].
QString Moeda(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }

}

using namespace contabilizacao_ativo;

// Builds the page layout only. The SQL and the cost centre memos are filled in later by
// TContabilizacaoAtivo::PassarParametros, which finds those memos by object name, so renaming them
// here would leave the columns blank.
TContabilizacaoAtivoVisualizacao::TContabilizacaoAtivoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ContabilizacaoAtivoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Contabilização: Resumo e lançamento"));
    if (ModuloDados)
        Contabilizacao.setConnection(&ModuloDados->Empresa);
    Contabilizacao.setLockType(db::LockType::ReadOnly);
    Contabilizacao.setCommandTimeout(0);
    // The memos below read their fields through the name frpCampos, so that name is first released
    // and then tied to this window's own query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Contabilizacao);
    Consultas << &Contabilizacao;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QString::fromUtf8("Contabilização do ativo imobilizado"), 1000);
    if (report::Band *titulo = pagina.findBand(QStringLiteral("bndTitulo"))) {
        titulo->setBounds(QRectF(0, 20, 1000, 34));
        titulo->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 1000, 12), QStringLiteral("[Outras]"))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &cab = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 58, 1000, 14));
    const struct {
        const char *nome, *titulo;
        double x, largura;
    } titulos[] = {{"CabData", "Data", 0, 60},       {"CabConta", "Conta", 62, 200},     {"CabCentroCusto", "Centro de custo", 264, 220},
                   {"CabDC", "D/C", 486, 24},        {"CabValor", "Valor", 512, 90},     {"CabHistorico", "Histórico", 606, 394}};
    for (const auto &t : titulos)
        cab.addMemo(QString::fromLatin1(t.nome), QRectF(t.x, 0, t.largura, 12), QString::fromUtf8(t.titulo));
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 78, 1000, 14));
    // A new group starts whenever Tipo changes from one row to the next, so rows of one type have
    // to arrive together. The query sorts by Ordem first.
    grupo.setCondition(QStringLiteral("[frpCampos.\"Tipo\"]"));
    grupo.addMemo(QStringLiteral("grpTipo"), QRectF(0, 0, 400, 12), QStringLiteral("[frpCampos.\"Tipo\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 96, 1000, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("detData"), QRectF(0, 0, 60, 12), QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data\"])]"));
    dados.addMemo(QStringLiteral("detConta"), QRectF(62, 0, 200, 12), QStringLiteral("[frpCampos.\"Conta\"] [frpCampos.\"Descrição da conta\"]"));
    // Left empty here because the query has the two cost centre columns only when grouping by
    // centre is on.
    dados.addMemo(QStringLiteral("detCentroCusto"), QRectF(264, 0, 60, 12), QString());
    dados.addMemo(QStringLiteral("detCentroCustoDescricao"), QRectF(326, 0, 158, 12), QString());
    dados.addMemo(QStringLiteral("detDC"), QRectF(486, 0, 24, 12), QStringLiteral("[frpCampos.\"D/C\"]"));
    dados.addMemo(QStringLiteral("detValor"), QRectF(512, 0, 90, 12), Moeda(QStringLiteral("[frpCampos.\"Valor\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    dados.addMemo(QStringLiteral("detHistorico"), QRectF(606, 0, 394, 12), QString::fromUtf8("[frpCampos.\"Histórico\"]"));
}

TContabilizacaoAtivo::TContabilizacaoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ContabilizacaoAtivo"));
    setWindowTitle(QString::fromUtf8("Contabilização: Resumo e lançamento"));
    const assets::TParametrosDaContabilizacao p = assets::LerParametrosDaContabilizacao(ModuloDados->Empresa);
    if (ModuloDados) {
        // Writing an empty set of lines makes the work table available before the select below
        // names it. That select returns no rows and serves only to expose the columns.
        assets::GravarTabelaDeTrabalho(ModuloDados->Empresa, kTabelaDoResumo, {});
        Campos.setConnection(&ModuloDados->Empresa);
    }
    Campos.setSql(QStringLiteral("select * from %1 where 1=0").arg(kTabelaDoResumo));
    Campos.open();
    // The summary has neither order nor filter of its own.
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro})
        w->hide();
    // The label is looked up by object name and may be absent, hence the test.
    if (QLabel *l = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
    auto *campos = new QFormLayout;
    edtMes = CampoDoMes(pgnOpcoes, "edtMes");
    campos->addRow(QString::fromUtf8("Mês"), edtMes);
    cbxCentroCusto = new QCheckBox(QString::fromUtf8("Agrupar por centro de custo"), pgnOpcoes);
    cbxCentroCusto->setObjectName(QStringLiteral("cbxCentroCusto"));
    cbxCentroCusto->setChecked(true);
    campos->addRow(QString(), cbxCentroCusto);
    cbxFecharMes = new QCheckBox(QString::fromUtf8("Não contabilizar, apenas fechar mês de contabilização do ativo"), pgnOpcoes);
    cbxFecharMes->setObjectName(QStringLiteral("cbxFecharMes"));
    campos->addRow(QString(), cbxFecharMes);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(campos, 4, 0, 1, 2);
    btnContabilizar = new QPushButton(QStringLiteral("Contabilizar"), pnlBotoes);
    btnContabilizar->setObjectName(QStringLiteral("btnContabilizar"));
    if (auto *barra = qobject_cast<QBoxLayout *>(pnlBotoes->layout()))
        barra->insertWidget(1, btnContabilizar);
    // The date and the parameters are set before the signals are connected, so AtualizarControles
    // is not triggered halfway through. The explicit call at the end of the constructor gives the
    // controls their first state.
    PrepararMes(edtMes, p);
    LerParametros();
    connect(edtMes, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    // Qt emits clicked for user action and not for setChecked, so code that changes these boxes
    // must call AtualizarControles itself.
    connect(cbxCentroCusto, &QCheckBox::clicked, this, [this] { AtualizarControles(); });
    connect(cbxFecharMes, &QCheckBox::clicked, this, [this] { AtualizarControles(); });
    connect(btnContabilizar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TContabilizacaoAtivo::btnContabilizarClick"), [this] { ExecutarContabilizacao(); }));
    Inicializar();
    AtualizarControles();
}

// Reads everything that depends on the posted month in one go, so ProximoMes and MesLido come from
// the same reading. It runs at construction and after every posting attempt, whether it succeeded
// or failed.
void TContabilizacaoAtivo::LerParametros()
{
    const assets::TParametrosDaContabilizacao p = assets::LerParametrosDaContabilizacao(ModuloDados->Empresa);
    ContabilizarAdicao = p.ContabilizarAdicao;
    UsarCentroDeCusto = p.UsarCentroDeCusto;
    ProximoMes = assets::ProximoMesAContabilizar(p);
    MesLido = p.MesContabilizado;
}

void TContabilizacaoAtivo::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // Allows a refresh that comes before the constructor has created the button.
    if (!btnContabilizar)
        return;
    // Only the month right after the posted one is posted or closed.
    const bool proximo = ProximoMes.isValid() && UltimoDiaDoMes(edtMes->date()) == ProximoMes;
    btnContabilizar->setEnabled(proximo);
    cbxFecharMes->setEnabled(proximo);
    btnContabilizar->setText(cbxFecharMes->isChecked() ? QStringLiteral("Fechar") : QStringLiteral("Contabilizar"));
}

QString TContabilizacaoAtivo::DescricaoDasOpcoes() { return QString::fromUtf8("Mês: ") + TextoDoMes(edtMes); }

TVisualizacaoDeRelatorio *TContabilizacaoAtivo::CriarTelaDeVisualizacao()
{
    return new TContabilizacaoAtivoVisualizacao(ui::mainWindow());
}

// Prepares the preview without opening its query. The lines are read again on each call, so the
// preview follows the month and the grouping chosen at that moment.
void TContabilizacaoAtivo::PassarParametros()
{
    auto *tela = qobject_cast<TContabilizacaoAtivoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    TAmpulheta ampulheta;
    // The chart of accounts number, its mask and the lines are all looked up with this same date,
    // so they belong to the same month.
    const QDate fim = UltimoDiaDoMes(edtMes->date());
    const int plano = ObterNumeroPlano(fim);
    tela->MascaraConta = ObterMascaraPlano(fim);
    std::vector<assets::TLinhaDoAtivo> linhas = assets::LinhasDoAtivo(ModuloDados->Empresa, fim, plano, ContabilizarAdicao);
    const QString mascaraCC = MascaraDosCentrosDeCusto();
    // Codes are masked before they are stored, so the query groups and sorts by the masked text
    // and the report prints it as it is.
    for (assets::TLinhaDoAtivo &l : linhas) {
        l.Conta = assets::ContaMascarada(l.Conta, tela->MascaraConta);
        l.CentroDeCusto = assets::ContaMascarada(l.CentroDeCusto, mascaraCC);
    }
    assets::GravarTabelaDeTrabalho(ModuloDados->Empresa, kTabelaDoResumo, linhas);
    tela->AgruparPorCentroDeCusto = cbxCentroCusto->isChecked();
    // One list feeds both the select and the group by, since SQL requires each column that is not
    // aggregated to appear in both. Without the centre columns, lines that differ only in cost
    // centre merge: 100 for one centre and 50 for another become a single row of 150. Lines with
    // different Histórico texts stay apart either way.
    const QString colunas = tela->AgruparPorCentroDeCusto
                                ? QString::fromUtf8("Tipo,Data,Conta,[Descrição da conta],[Centro de custo],[Descrição do centro de custo],[D/C],"
                                                    "Histórico,Ordem")
                                : QString::fromUtf8("Tipo,Data,Conta,[Descrição da conta],[D/C],Histórico,Ordem");
    // The query may still be open from an earlier preview, so it is closed before its text
    // changes.
    tela->Contabilizacao.close();
    tela->Contabilizacao.setSql(QStringList{QStringLiteral("select %1, sum(Valor) as Valor from %2").arg(colunas, kTabelaDoResumo),
                                            QStringLiteral("group by %1").arg(colunas), QStringLiteral("order by Ordem, Data, Conta")});
    // The memo expressions must follow the column list above: without grouping the result has no
    // centre columns, so the text is cleared.
    if (report::Memo *cc = dynamic_cast<report::Memo *>(tela->Relatorio.findObject(QStringLiteral("detCentroCusto"))))
        cc->setText(tela->AgruparPorCentroDeCusto ? QStringLiteral("[frpCampos.\"Centro de custo\"]") : QString());
    if (report::Memo *cc = dynamic_cast<report::Memo *>(tela->Relatorio.findObject(QStringLiteral("detCentroCustoDescricao"))))
        cc->setText(tela->AgruparPorCentroDeCusto ? QString::fromUtf8("[frpCampos.\"Descrição do centro de custo\"]") : QString());
}

// The picked date goes in together with MesLido, the posted month as this window last read it. The
// Fechar box decides whether the month is posted or only closed.
void TContabilizacaoAtivo::ExecutarContabilizacao()
{
    TAmpulheta ampulheta;
    try {
        assets::ContabilizarMesDoAtivo(ModuloDados->Empresa, edtMes->date(), MesLido, cbxFecharMes->isChecked(),
                                       ModuloDados->ObterNomeOperador());
    } catch (...) {
        // The posted month may differ from what the window shows after a failure, so the fields
        // and buttons are refreshed before the error goes on to the handler around the click.
        LerParametros();
        AtualizarControles();
        throw;
    }
    // Only a successful run reopens the company parameters held by the data module. The window's
    // own copies are read again after that.
    ModuloDados->ReabrirParametrosEmpresa();
    LerParametros();
    AtualizarControles();
}

// Unlike the summary's preview, this one has its complete query from the start, because the
// columns never change. The options window only has to refill the work table and apply the filter.
TConferenciaContabilizacaoAtivoVisualizacao::TConferenciaContabilizacaoAtivoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("ConferenciaContabilizacaoAtivoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Conferência da Contabilização do Ativo"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setCommandTimeout(0);
    Movimento.setSql(QStringList{QStringLiteral("select * from %1").arg(kTabelaDaConferencia), QStringLiteral("where Valor <> 0"),
                                 QStringLiteral("/*WHERE*/"), QString::fromUtf8("order by Tipo, [Número do bem]")});
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Consultas << &Movimento;

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Conferência da Contabilização do Ativo"), 700);
    if (report::Band *titulo = pagina.findBand(QStringLiteral("bndTitulo"))) {
        titulo->setBounds(QRectF(0, 20, 700, 34));
        titulo->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 700, 12), QStringLiteral("[Outras]"))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {{"Tipo", "Tipo", QStringLiteral("[frpCampos.\"Tipo\"]"), 120},
                      {"Bem", "Bem", QString::fromUtf8("[frpCampos.\"Número do bem\"]"), 40, {}, true},
                      {"Conta", "Conta", QStringLiteral("[frpCampos.\"Conta\"]"), 90},
                      {"Valor", "Valor", Moeda(QStringLiteral("[frpCampos.\"Valor\"]")), 70, {}, true},
                      {"DescricaoConta", "Descrição", QString::fromUtf8("[frpCampos.\"Descrição da conta\"]"), 180},
                      {"DescricaoBem", "Descrição", QString::fromUtf8("[frpCampos.\"Descrição do bem\"]"), 180}},
                     60);
}

TConferenciaContabilizacaoAtivo::TConferenciaContabilizacaoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConferenciaContabilizacaoAtivo"));
    setWindowTitle(QString::fromUtf8("Conferência da Contabilização do Ativo"));
    const assets::TParametrosDaContabilizacao p = assets::LerParametrosDaContabilizacao(ModuloDados->Empresa);
    ContabilizarAdicao = p.ContabilizarAdicao;
    // As in the summary window, the empty table must exist before Campos selects its structure.
    assets::GravarTabelaDeTrabalho(ModuloDados->Empresa, kTabelaDaConferencia, {});
    Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select * from %1 where 1=0").arg(kTabelaDaConferencia));
    Campos.open();
    auto *campos = new QFormLayout;
    edtMes = CampoDoMes(pgnOpcoes, "edtMes");
    campos->addRow(QString::fromUtf8("Mês"), edtMes);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(campos, 4, 0, 1, 2);
    PrepararMes(edtMes, p);
    Inicializar();
}

QString TConferenciaContabilizacaoAtivo::DescricaoDasOpcoes() { return QString::fromUtf8("Mês: ") + TextoDoMes(edtMes); }

TVisualizacaoDeRelatorio *TConferenciaContabilizacaoAtivo::CriarTelaDeVisualizacao()
{
    return new TConferenciaContabilizacaoAtivoVisualizacao(ui::mainWindow());
}

// With the box checked the base step is skipped and the filter is not applied here.
// PassarParametros reads the same box to decide whether additions are included.
void TConferenciaContabilizacaoAtivo::AplicarFiltroNaQueryPrincipal()
{
    if (!cbxIgnorarFiltro->isChecked())
        TRelatorioFrp3::AplicarFiltroNaQueryPrincipal();
}

// Stores the lines one by one, without summing, since the preview lists them by asset. The
// preview's SQL is left alone here.
void TConferenciaContabilizacaoAtivo::PassarParametros()
{
    auto *tela = qobject_cast<TConferenciaContabilizacaoAtivoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    TAmpulheta ampulheta;
    const QDate fim = UltimoDiaDoMes(edtMes->date());
    tela->MascaraConta = ObterMascaraPlano(fim);
    // The lines the posting of the month writes, before they are summed; with the filter
    // ignored the additions show even where they are not posted.
    std::vector<assets::TLinhaDoAtivo> linhas =
        assets::LinhasDoAtivo(ModuloDados->Empresa, fim, ObterNumeroPlano(fim), ContabilizarAdicao || cbxIgnorarFiltro->isChecked());
    const QString mascaraCC = MascaraDosCentrosDeCusto();
    for (assets::TLinhaDoAtivo &l : linhas) {
        l.Conta = assets::ContaMascarada(l.Conta, tela->MascaraConta);
        l.CentroDeCusto = assets::ContaMascarada(l.CentroDeCusto, mascaraCC);
    }
    assets::GravarTabelaDeTrabalho(ModuloDados->Empresa, kTabelaDaConferencia, linhas);
}

TFechamentoContabilAtivo::TFechamentoContabilAtivo(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FechamentoContabilAtivo"));
    setWindowTitle(QString::fromUtf8("Fechamento contábil do Ativo"));
    const assets::TParametrosDaContabilizacao p = assets::LerParametrosDaContabilizacao(ModuloDados->Empresa);
    // Kept exactly as read, even when the picker shows another date, because btnOKClick hands it
    // over as the previous posted month.
    lido_ = p.MesContabilizado;
    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtDatFecContabil = CampoDoMes(this, "edtDatFecContabil");
    // never past the calculated month
    edtDatFecContabil->setMinimumDate(kPrimeiroMes);
    if (p.DataSaldo.isValid() && p.DataSaldo >= kPrimeiroMes)
        edtDatFecContabil->setMaximumDate(p.DataSaldo);
    // Qt pulls the date into the limits set above: with May 2024 calculated and June posted, the
    // picker shows May while lido_ remains June. With no posted month it starts at the calculated
    // one.
    edtDatFecContabil->setDate(lido_.isValid() ? lido_ : p.DataSaldo);
    campos->addRow(QString::fromUtf8("Data de fechamento"), edtDatFecContabil);
    coluna->addLayout(campos);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(btnOK);
    linha->addWidget(btnCancelar);
    coluna->addStretch();
    coluna->addLayout(linha);
    connect(btnOK, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TFechamentoContabilAtivo::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    resize(320, 110);
}

// The order matters: an exception from the write skips both the reopening of the parameters and
// accept(), so the dialog closes only after the month has been stored.
void TFechamentoContabilAtivo::btnOKClick()
{
    assets::DefinirMesContabilizado(ModuloDados->Empresa, lido_, edtDatFecContabil->date(), ModuloDados->ObterNomeOperador());
    ModuloDados->ReabrirParametrosEmpresa();
    accept();
}

// The check comes before the window is built, so a refusal creates no window and no work table.
// The requester is handed on to the window.
void AbrirContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    VerificarCalculo(assets::LerParametrosDaContabilizacao(ModuloDados->Empresa));
    MostrarForm(new TContabilizacaoAtivo(ui::mainWindow(), std::move(solicitante)));
}

// Makes the same check as the summary, but opens the window that lists the lines by asset.
void AbrirConferenciaContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    VerificarCalculo(assets::LerParametrosDaContabilizacao(ModuloDados->Empresa));
    MostrarForm(new TConferenciaContabilizacaoAtivo(ui::mainWindow(), std::move(solicitante)));
}

// The requester is accepted only to match the other opening functions; it is not used.
void AbrirFechamentoContabilAtivo(std::unique_ptr<TSolicitante>)
{
    // the posted month is set only up to the calculated one
    VerificarCalculo(assets::LerParametrosDaContabilizacao(ModuloDados->Empresa));
    // The dialog runs modally and belongs to this function, so it is destroyed on return instead
    // of staying with the main window as a hidden child.
    std::unique_ptr<TFechamentoContabilAtivo> janela(new TFechamentoContabilAtivo(ui::mainWindow()));
    ui::runModal(janela.get());
}
