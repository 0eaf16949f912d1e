/*
 * Turns a month's asset lines, occurrences and balances into one row per account, and prints those
 * rows as the monthly or the yearly report. An option form's PassarParametros hands one month or
 * twelve to GravarMovimentoDasContas, which calls MovimentoDasContas for each and fills
 * #tmpMovimentoDasContas. The preview form, shared by both reports, then reads that table through
 * its Movimento dataset. The work table is the link between the two sides: it is tied to the
 * ModuloDados->Empresa connection, so writer and reader must both use that one, and it has to be
 * filled before Movimento is opened.
 */
#include "assets/relatorios/MovimentacaoMensalPorConta.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLocale>
#include <QSpinBox>
#include <map>

namespace assets {

// Any Tipo other than "Custo" takes the depreciation formula. A cost account with Saldo 1000,
// Baixa 200 and Adicao 50 closes at 850; a depreciation account with Saldo 300, Depreciacao 10 and
// Baixa 60 closes at 250.
double TMovimentoDaConta::SaldoFinal() const
{
    return Tipo == u"Custo" ? Saldo - Baixa + Adicao + Transferencia + Aquisicao : Saldo + Depreciacao - Baixa;
}

namespace {

// Midnight at the start of the day, so that it can serve as the closed lower or the open upper
// bound of a period.
QVariant MomentoDaConta(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The dataset comes back closed: the caller sets its parameters first and then opens it.
std::unique_ptr<db::Dataset> ConsultaDaConta(db::Connection &c, const QString &sql)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryMovimentoDaConta"));
    d->setConnection(&c);
    d->setCommandTimeout(0);
    d->setSql(sql);
    return d;
}

}

// Seeds a zero row for the accounts of TABCTA that are in the plan, then adds the month's lines,
// the occurrences and the opening balances to those rows. The steps share the maps below, so the
// plan and TABCTA must be read before anything is added up.
std::vector<TMovimentoDaConta> MovimentoDasContas(db::Connection &empresa, const QDate &mes)
{
    // The period is half open: for March it runs from 1 March up to, but not including, 1 April,
    // so a time of day on 31 March still counts.
    const QDate inicio = PrimeiroDiaDoMes(mes), fim = inicio.addMonths(1);
    std::map<QString, QString> plano;  // accounts of the month's plan
    auto p = ConsultaDaConta(empresa, QStringLiteral("select A01_CODCTA, A01_DESCTA from LCBA1 where NUMPLC=:NUMPLC"));
    // The plan is the one in force on the month's last day, so two months of one year can be read
    // against different plans.
    p->paramByName(QStringLiteral("NUMPLC")).setValue(ObterNumeroPlano(UltimoDiaDoMes(mes)));
    p->open();
    for (; !p->eof(); p->next())
        plano[p->field(0).asString().trimmed()] = p->field(1).asString().trimmed();
    std::map<QString, QString> depreciacaoDe;  // the accumulated-depreciation account of each asset account
    // Keyed by Tipo and account, which also gives the order of the result: "Custo" sorts before
    // "Depreciações", and accounts ascend within each.
    std::map<std::pair<QString, QString>, TMovimentoDaConta> contas;
    // Finds or creates the row of an account, or gives nullptr when the account is empty or not in
    // the plan; callers must test for that. The pointer stays good while more rows are added,
    // because a std::map does not move its elements.
    const auto conta = [&](const QString &tipo, const QString &codigo) -> TMovimentoDaConta * {
        const auto d = plano.find(codigo);
        if (codigo.isEmpty() || d == plano.end())
            return nullptr;  // a movement outside the plan is left out
        // Asset accounts that share one depreciation account meet in the same row here, so their
        // depreciation is added together.
        TMovimentoDaConta &m = contas[{tipo, codigo}];
        m.Tipo = tipo;
        m.Conta = codigo;
        m.Descricao = d->second;
        return &m;
    };
    auto t = ConsultaDaConta(empresa, QStringLiteral("select CODCTA, CTADEPACMC from TABCTA"));
    t->open();
    for (; !t->eof(); t->next()) {
        const QString c = t->field(0).asString().trimmed(), d = t->field(1).asString().trimmed();
        // Stored even when the depreciation account is empty or outside the plan; conta() then
        // refuses it later. If an account came twice in TABCTA, the last row would win.
        depreciacaoDe[c] = d;
        conta(QStringLiteral("Custo"), c);
        conta(QString::fromUtf8("Depreciações"), d);
    }
    const auto custo = [&](const QString &c) { return conta(QStringLiteral("Custo"), c); };
    // Goes from the asset account to its depreciation account. It gives nullptr when the asset
    // account is not in TABCTA or when its depreciation account has no row.
    const auto depreciacao = [&](const QString &c) {
        const auto d = depreciacaoDe.find(c);
        return d == depreciacaoDe.end() ? nullptr : conta(QString::fromUtf8("Depreciações"), d->second);
    };
    // the month's lines, on the account of the asset at their date
    auto l = ConsultaDaConta(empresa, QStringLiteral("select OCORRENCIA, VALORDP, VALORCB, dbo.ObterContaDoBem(NUMBEM, DATALCT) as Conta from "
                                                     "LCTBEM where GRUPO='0' and DATALCT>=:Ini and DATALCT<:Fim"));
    l->paramByName(QStringLiteral("Ini")).setValue(MomentoDaConta(inicio));
    l->paramByName(QStringLiteral("Fim")).setValue(MomentoDaConta(fim));
    l->open();
    for (; !l->eof(); l->next()) {
        // Fields are read by position, so the order of the select list above matters: OCORRENCIA,
        // VALORDP, VALORCB, Conta.
        const QString codigo = l->field(0).asString().trimmed(), c = l->field(3).asString().trimmed();
        const double dp = l->field(1).asFloat(), cb = l->field(2).asFloat();
        // The code decides which column counts and on which side. Codes other than 0, 1, 8 and 9
        // change nothing here.
        if (codigo == u"0") {
            if (auto *m = custo(c))
                m->Adicao += dp;
        } else if (codigo == u"8" || codigo == u"9") {
            // A write-off touches two rows: VALORDP leaves the cost account and VALORCB leaves the
            // accumulated depreciation. A line with 1000 and 400 adds 1000 to Baixa of the first
            // and 400 to Baixa of the second.
            if (auto *m = custo(c))
                m->Baixa += dp;
            if (auto *m = depreciacao(c))
                m->Baixa += cb;
        } else if (codigo == u"1") {
            if (auto *m = depreciacao(c))
                m->Depreciacao += dp;
        }
    }
    // VALBEM comes from a scalar subquery, so an asset may have no more than one group 0 balance
    // in the month; a second one would make the server reject the query.
    auto o = ConsultaDaConta(empresa,
                             QStringLiteral("select o.OCORRENCIA, o.VALOR, o.CTALCT, o.CTAORIGEM, dbo.ObterContaDoBem(o.NUMBEM, o.DATAOCOR) as Conta, "
                                            "(select s.VALBEM from SDOBEM s where s.NUMBEM=o.NUMBEM and s.GRUPO='0' and s.DATASDO>=:Ini and "
                                            "s.DATASDO<:Fim) as VALBEM from OCORBEM o where o.OCORRENCIA in ('Q','6') and o.DATAOCOR>=:Ini and "
                                            "o.DATAOCOR<:Fim"));
    o->paramByName(QStringLiteral("Ini")).setValue(MomentoDaConta(inicio));
    o->paramByName(QStringLiteral("Fim")).setValue(MomentoDaConta(fim));
    o->open();
    for (; !o->eof(); o->next()) {
        // An acquisition uses the amount of the occurrence itself and the account of the asset on
        // that date. The rows that get past this branch are the transfers, code 6.
        if (o->field(0).asString().trimmed() == u"Q") {
            if (auto *m = custo(o->field(4).asString().trimmed()))
                m->Aquisicao += o->field(1).asFloat();
            continue;
        }
        // A transfer moves the asset's balance of the month, not the VALOR of the occurrence.
        const double valor = o->field(5).asFloat();
        // CTALCT receives and CTAORIGEM gives. With a balance of 500 the first gets +500 and the
        // second -500, so the two cancel out over the report unless one of the accounts is outside
        // the plan.
        if (auto *m = custo(o->field(2).asString().trimmed()))
            m->Transferencia += valor;
        if (auto *m = custo(o->field(3).asString().trimmed()))
            m->Transferencia -= valor;
    }
    // the opening balances: the month before's balances, on the account of the asset at the
    // month's start (what was added is in those balances already)
    auto s = ConsultaDaConta(empresa, QStringLiteral("select VALBEM, VALDEP, dbo.ObterContaDoBem(NUMBEM, :Dia) as Conta from SDOBEM where "
                                                     "GRUPO='0' and DATASDO>=:Antes and DATASDO<:Ini"));
    // For March this reads the balances dated in February, but places each on the account the
    // asset has on 1 March.
    s->paramByName(QStringLiteral("Dia")).setValue(MomentoDaConta(inicio));
    s->paramByName(QStringLiteral("Ini")).setValue(MomentoDaConta(inicio));
    s->paramByName(QStringLiteral("Antes")).setValue(MomentoDaConta(inicio.addMonths(-1)));
    s->open();
    for (; !s->eof(); s->next()) {
        const QString c = s->field(2).asString().trimmed();
        if (auto *m = custo(c))
            m->Saldo += s->field(0).asFloat();
        if (auto *m = depreciacao(c))
            m->Saldo += s->field(1).asFloat();
    }
    std::vector<TMovimentoDaConta> r;
    for (const auto &[k, m] : contas)
        r.push_back(m);
    return r;
}

}

namespace movimentacao_mensal_por_conta {
// Builds the report expression for one amount; "Saldo" becomes [FORMATFLOAT('#,##0.00',
// [frpCampos."Saldo"])]. The name must match a column of the work table, accents included.
QString MoedaDaConta(const char *campo) { return QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"%1\"])]").arg(QString::fromUtf8(campo)); }
}
using namespace movimentacao_mensal_por_conta;

// Builds the page in code for both reports; anual changes the title, adds a level for the account
// and drops the group totals of balances.
TMovimentacaoMensalPorContaVisualizacao::TMovimentacaoMensalPorContaVisualizacao(QWidget *dono, bool anual) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("MovimentacaoMensalPorContaVisualizacao"));
    const QString titulo = anual ? QString::fromUtf8("Movimentação Anual Por Conta") : QString::fromUtf8("Movimentação Mensal Por Conta");
    setWindowTitle(titulo);
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    // The order must follow the nesting of the group bands, Tipo, Grupo, Codcta. A group starts
    // again whenever its condition changes, so unsorted rows would split an account or a total
    // into pieces.
    Movimento.setSql(QStringList{QStringLiteral("select * from #tmpMovimentoDasContas"), QStringLiteral("/*WHERE*/"),
                                 QStringLiteral("order by Tipo, Grupo, Codcta, Data")});
    // Movimento takes over the name frpCampos, because the expressions of the bands below refer to
    // it by that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Consultas << &Movimento;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    titulo, 1000);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, 1000, 34));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 1000, 12), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &tipo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 60, 1000, 14));
    tipo.setCondition(QStringLiteral("[frpCampos.\"Tipo\"]"));
    tipo.addMemo(QStringLiteral("grpTipo"), QRectF(0, 0, 400, 12), QStringLiteral("[frpCampos.\"Tipo\"]"));
    // the accounts that share their first four characters, totalled together
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 72, 1000, 1));
    grupo.setCondition(QStringLiteral("[frpCampos.\"Grupo\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 78, 1000, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // With twelve rows per account the account moves up to a header of its own and the detail line
    // shows month and year; with a single month the detail line names the account itself.
    if (anual) {
        report::Band &c = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 74, 1000, 14));
        c.setCondition(QStringLiteral("[frpCampos.\"Codcta\"]"));
        c.addMemo(QStringLiteral("grpConta"), QRectF(0, 0, 400, 12), QString::fromUtf8("[frpCampos.\"Codcta\"] [frpCampos.\"Descrição\"]"));
        dados.addMemo(QStringLiteral("detConta"), QRectF(0, 0, 230, 12), QString::fromUtf8("[frpCampos.\"Mês\"]/[frpCampos.\"Ano\"]"));
    } else {
        dados.addMemo(QStringLiteral("detConta"), QRectF(0, 0, 230, 12), QString::fromUtf8("[frpCampos.\"Codcta\"] [frpCampos.\"Descrição\"]"));
    }
    // Memo name and table column of each amount. The names start with a three-letter prefix that
    // the group totals cut off to build their own.
    const char *const colunas[][2] = {{"detSaldo", "Saldo"},          {"detAquisicao", "Aquisição"}, {"detTransferencia", "Transferência"},
                                      {"detAdicao", "Adição"},         {"detBaixa", "Baixa"},         {"detDepreciacao", "Depreciação"},
                                      {"detSaldoFinal", "Saldo final"}};
    // Columns are 100 wide with a gap of 2, so they start at 232, 334, 436, 538, 640, 742 and 844.
    double x = 232;
    for (const auto &c : colunas) {
        dados.addMemo(QString::fromLatin1(c[0]), QRectF(x, 0, 100, 12), MoedaDaConta(c[1])).setAlignment(Qt::AlignRight | Qt::AlignTop);
        x += 102;
    }
    // footers go from the innermost group out: the account's (the year's), the group's, the kind's
    if (anual)
        pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimConta"), QRectF(0, 92, 1000, 1));
    report::Band &totalGrupo = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalGrupo"), QRectF(0, 94, 1000, 14));
    totalGrupo.addMemo(QStringLiteral("totGrupo"), QRectF(0, 0, 230, 12), QStringLiteral("Total do grupo [frpCampos.\"Grupo\"]"));
    x = 232;
    for (const auto &c : colunas) {
        // a year's balances do not add up, its movements do
        const bool saldo = QByteArray(c[0]).startsWith("detSaldo");
        // The prefix test matches both detSaldo and detSaldoFinal, so the yearly report leaves the
        // first and last columns of this line empty. x still advances below, which keeps the
        // movement totals under their columns. "detBaixa" gives the memo totGrupoBaixa.
        if (!anual || !saldo)
            totalGrupo
                .addMemo(QStringLiteral("totGrupo") + QString::fromLatin1(c[0] + 3), QRectF(x, 0, 100, 12),
                         QStringLiteral("[FORMATFLOAT('#,##0.00', SUM([frpCampos.\"%1\"], bndDados))]").arg(QString::fromUtf8(c[1])))
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
        x += 102;
    }
    report::Band &total = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalTipo"), QRectF(0, 110, 1000, 14));
    total.addMemo(QStringLiteral("totTipo"), QRectF(0, 0, 230, 12), QStringLiteral("Total de [frpCampos.\"Tipo\"]"));
    // x has gone one step past the last column, to 946, so x - 102 is 844, right under the closing
    // balance.
    total.addMemo(QStringLiteral("totSaldoFinal"), QRectF(x - 102, 0, 100, 12),
                  QStringLiteral("[FORMATFLOAT('#,##0.00', SUM([frpCampos.\"Saldo final\"], bndDados))]"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TMovimentacaoMensalPorConta::TMovimentacaoMensalPorConta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MovimentacaoMensalPorConta"));
    setWindowTitle(QString::fromUtf8("Movimentação Mensal Por Conta"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The condition is never true, so this brings the column Codcta without rows; the figures come
    // from the work table instead.
    Campos.setSql(QStringLiteral("select CODCTA as Codcta from TABCTA where 1=0"));
    Campos.open();
    auto *f = new QFormLayout;
    edtMes = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtMes"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // Proposes the month before the current one: on any day in March the field shows 1 February.
    // The server's date is preferred over that of the workstation.
    edtMes->setDate(PrimeiroDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -1)));
    f->addRow(QString::fromUtf8("Mês:"), edtMes);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(f, 4, 0, 1, 2);
    // Comes last, when Campos is open and the month field is in place.
    Inicializar();
}

QString TMovimentacaoMensalPorConta::DescricaoDasOpcoes()
{
    // The locale is fixed, so the month is named in Portuguese whatever the system's language, as
    // in "março".
    return QString::fromUtf8("Mês: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(edtMes->date(), QStringLiteral("MMMM/yyyy"));
}

TVisualizacaoDeRelatorio *TMovimentacaoMensalPorConta::CriarTelaDeVisualizacao()
{
    return new TMovimentacaoMensalPorContaVisualizacao(ui::mainWindow());
}

namespace movimentacao_mensal_por_conta {

// The months' movements into the connection's work table, a row per account and month.
void GravarMovimentoDasContas(const QList<QDate> &meses)
{
    // Needs ModuloDados. The table is built anew on each call, so rows of an earlier run do not
    // mix with the new ones.
    TAmpulheta ampulheta;
    db::Connection &empresa = ModuloDados->Empresa;
    try {
        // The drop fails on the first run because the table does not exist yet, and that failure
        // is expected. Any other failure is swallowed here too, and would show up in the create
        // below.
        empresa.execute(QStringLiteral("drop table #tmpMovimentoDasContas"));
    } catch (const std::exception &) {
        // none yet on this connection
    }
    // The insert below names no columns, so the order of these fourteen must match both its
    // parameters and the list of values v.
    empresa.execute(QString::fromUtf8("create table #tmpMovimentoDasContas (Tipo varchar(20), Codcta varchar(30), [Descrição] varchar(100), "
                                      "Ano varchar(4), [Mês] varchar(2), Data varchar(8), Saldo float, [Aquisição] float, "
                                      "[Transferência] float, [Adição] float, Baixa float, [Depreciação] float, [Saldo final] float, "
                                      "Grupo varchar(4))"));
    db::Dataset d(QStringLiteral("insMovimentoDasContas"));
    d.setConnection(&empresa);
    d.setSql(QString::fromUtf8("insert into #tmpMovimentoDasContas values (:T, :C, :D, :AN, :ME, :DT, :S, :Q, :TR, :A, :B, :DP, :F, :G)"));
    for (const QDate &mes : meses)
        for (const assets::TMovimentoDaConta &m : assets::MovimentoDasContas(empresa, mes)) {
            // In the format "yyyyMM01" the final 01 is literal text, so March gives a string
            // ending in 0301; as text these sort by date. The last value is the first four
            // characters of the account, on which the report groups.
            const QVariantList v{m.Tipo, m.Conta, m.Descricao, mes.toString(QStringLiteral("yyyy")), mes.toString(QStringLiteral("MM")),
                                 mes.toString(QStringLiteral("yyyyMM01")), m.Saldo, m.Aquisicao, m.Transferencia, m.Adicao, m.Baixa,
                                 m.Depreciacao, m.SaldoFinal(), m.Conta.left(4)};
            // Values are matched to parameters by position, not by name; a new column has to go in
            // the same place in the table, the insert and v.
            for (int i = 0; i < v.size(); ++i)
                d.params()[i].setValue(v[i]);
            d.execSQL();
        }
}

}

void TMovimentacaoMensalPorConta::PassarParametros()
{
    // Brought back to the first day, since the user may pick any day in edtMes.
    GravarMovimentoDasContas({PrimeiroDiaDoMes(edtMes->date())});
}

TMovimentacaoAnualPorConta::TMovimentacaoAnualPorConta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MovimentacaoAnualPorConta"));
    setWindowTitle(QString::fromUtf8("Movimentação Anual Por Conta"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select CODCTA as Codcta from TABCTA where 1=0"));
    Campos.open();
    auto *f = new QFormLayout;
    edtAno = new QSpinBox(pgnOpcoes);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // Keeps the year within 1994 to 2100, so the dates built from it in PassarParametros are
    // valid.
    edtAno->setRange(1994, 2100);
    edtAno->setValue((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).year());
    f->addRow(QStringLiteral("Ano"), edtAno);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(f, 4, 0, 1, 2);
    Inicializar();
}

QString TMovimentacaoAnualPorConta::DescricaoDasOpcoes() { return QStringLiteral("Ano: ") + QString::number(edtAno->value()); }

TVisualizacaoDeRelatorio *TMovimentacaoAnualPorConta::CriarTelaDeVisualizacao()
{
    // The same preview as the monthly report, with anual set to true.
    return new TMovimentacaoMensalPorContaVisualizacao(ui::mainWindow(), true);
}

void TMovimentacaoAnualPorConta::PassarParametros()
{
    // Each month is worked out on its own, with its own plan and opening balances, so an account
    // is missing from the months whose plan does not have it. At five queries a month, a year
    // takes sixty, besides the inserts.
    QList<QDate> meses;
    for (int m = 1; m <= 12; ++m)
        meses << QDate(edtAno->value(), m, 1);
    GravarMovimentoDasContas(meses);
}

void AbrirMovimentacaoAnualPorConta(std::unique_ptr<TSolicitante> solicitante)
{
    // The form takes over solicitante, which is empty for the caller afterwards.
    MostrarForm(new TMovimentacaoAnualPorConta(ui::mainWindow(), std::move(solicitante)));
}

void AbrirMovimentacaoMensalPorConta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMovimentacaoMensalPorConta(ui::mainWindow(), std::move(solicitante)));
}
