/*
 * Shares a consortium's monthly provision expenses between two firms that keep separate databases,
 * and provides the screen that edits the consortia and the one that starts the distribution. The
 * distribution screen turns the typed month and number into a call to DistribuirConsorcio, which
 * finds out from FirmasDoConsorcio which firm the connection belongs to, sums the source balances
 * there and has LinhasDaDistribuicao turn them into entry lines for either firm. Both entries and
 * the rows marking the month as distributed are written in one transaction on one connection, so a
 * failure on either side leaves neither. Refusals travel as EErro, and the screens hold no posting
 * rules of their own.
 */
#include "Cb/plano/Consorcios.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/motor/Fechamento.h"
#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Slack for comparing sums of doubles: percentages such as 33.3 and 66.7 may miss 100 by a few
// binary digits, and a sum of signed parts may miss zero in the same way.
constexpr double kTolerancia = 0.0000004;

QString MesMostrado(const QDate &mes) { return mes.toString(QStringLiteral("MM/yyyy")); }

// A database named in FirmaDoConsorcio goes into the statements as a name: only plain names.
QString NomeDoBanco(const QString &banco)
{
    // An identifier cannot be bound as a parameter, so it is pasted into the statement's text. A
    // hyphen, dot, inner space, leading digit or empty name is refused: "Base_2" passes, "2Base"
    // and "Base-2" raise.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!simples.match(banco).hasMatch())
        throw EErro(QStringLiteral("O nome do banco de dados \"%1\" das firmas dos consórcios não é válido").arg(banco));
    return banco;
}

// Opens a read-only query on the given connection, or on the main module's when none is given.
// ModuloDados is touched only in that second case, so a caller without a main module must pass its
// connection.
void Consulta(db::Dataset &d, const QString &sql, const QVariantMap &parametros, db::Connection *conexao = nullptr)
{
    d.setConnection(conexao ? conexao : &ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // The values go in after the statement that names the parameters and before the open that uses
    // them.
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.open();
}

} // namespace

namespace ctb {

// The default branch takes the seven long months and also any number outside 1 to 12, so the
// caller must pass a real month.
int DiasNoMes(int mes, int ano)
{
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // A century year is a leap year only when 400 divides it: 2000 and 2024 give 29, 1900 and
        // 2023 give 28.
        return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

// Keeps the year and month and moves the day to the end: 15/02/2024 becomes 29/02/2024.
// DistribuirConsorcio uses the result as entry date and as the month's key, so it must not depend
// on the day passed in.
QDate UltimoDiaDoMes(const QDate &data)
{
    return QDate(data.year(), data.month(), DiasNoMes(data.month(), data.year()));
}

// Account code beginnings that count as consortium expenses. DistribuirConsorcio joins them with
// "or" inside parentheses, so an empty list would leave "()" and break the statement.
const QStringList &PrefixosDasDespesasDoConsorcio()
{
    static const QStringList prefixos = {QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")};
    return prefixos;
}

// Returns the refusal's text, or an empty string when the record may be saved. It does not raise,
// leaving that to the caller.
QString VerificarConsorcio(const QString &nome, const QString &ccOrigem, const QString &ccDestino, const QString &contraPartida,
                           const QVariant &percentualZRB, const QVariant &percentualQuenor)
{
    // A null percentage counts as zero, so a consortium borne wholly by one firm passes with 100
    // on one side and the other left blank. With both blank the sum test below refuses it.
    const double zrb = percentualZRB.isNull() ? 0 : percentualZRB.toDouble();
    const double quenor = percentualQuenor.isNull() ? 0 : percentualQuenor.toDouble();
    if (nome.trimmed().isEmpty() || ccOrigem.trimmed().isEmpty() || ccDestino.trimmed().isEmpty() || contraPartida.trimmed().isEmpty()
        || zrb < -kTolerancia || quenor < -kTolerancia)
        return QStringLiteral("Todos os campos são obrigatórios");
    // 33.33 and 66.67 pass; 33.33 and 66.66 add up to 99.99 and are refused, since part of the
    // expense would reach neither firm.
    if (std::abs(zrb + quenor - 100) > kTolerancia)
        return QStringLiteral("Os percentuais da ZRB e da Quenor devem somar 100%");
    return {};
}

// Builds one firm's entry: a line per account for its percentage of the balance, then the
// counterpart that balances them. Balances come signed, debit positive; lines carry a side and an
// absolute value. With balances 100 and -30 at 60 percent the lines are D 60 and C 18, the signed
// sum is 42, and the counterpart is C 42, giving 60 on both sides.
std::vector<TLinhaDoConsorcio> LinhasDaDistribuicao(const std::vector<TSaldoDoConsorcio> &saldos, double percentual,
                                                    const QString &contraPartida)
{
    std::vector<TLinhaDoConsorcio> linhas;
    double soma = 0;
    for (const TSaldoDoConsorcio &s : saldos) {
        // The sum takes the rounded parts, not the exact ones. The counterpart then equals what
        // the lines really add up to, and the entry balances whatever the rounding did.
        const double parte = Arredondar(s.Valor * percentual / 100);
        soma += parte;
        linhas.push_back({s.Conta, s.Valor > 0 ? QStringLiteral("D") : QStringLiteral("C"), std::abs(parte)});
    }
    // Adding doubles can leave a tiny remainder, so the total is rounded again before its sign and
    // value are used.
    soma = Arredondar(soma);
    // credits above debits turn the counterpart into a debit of the difference
    linhas.push_back({contraPartida, soma < -kTolerancia ? QStringLiteral("D") : QStringLiteral("C"), std::abs(soma)});
    return linhas;
}

// Tells which of the two firms the connection's database belongs to and returns that firm first,
// the other second. Raises when either firm has no database registered or when the current one
// matches neither.
TFirmasDoConsorcio FirmasDoConsorcio(db::Connection &empresa)
{
    // every table named by its database, so the connection's own is read whatever else its
    // session reaches
    const QString atual = NomeDoBanco(db::ConnectionString(empresa.connectionString()).initialCatalog().trimmed());
    db::Dataset d;
    Consulta(d, QStringLiteral("select Firma, Banco from %1..FirmaDoConsorcio").arg(atual), {}, &empresa);
    TFirmasDoConsorcio f;
    // Keyed by firm name with case respected, so the names stored in the table must be spelled
    // exactly as the lookups below. If a firm appears twice, the row read last wins.
    QMap<QString, QString> bancos;
    for (d.first(); !d.eof(); d.next())
        bancos.insert(d.field(0).asString().trimmed(), d.field(1).asString().trimmed());
    const QString zrb = bancos.value(QStringLiteral("ZRB")), quenor = bancos.value(QStringLiteral("Quenor"));
    if (zrb.isEmpty() || quenor.isEmpty())
        throw EErro(QStringLiteral("Informe os bancos de dados das firmas ZRB e Quenor dos consórcios"));
    // Database names are compared without regard to case, since the connection string and the
    // table may spell them differently.
    const bool ehQuenor = quenor.compare(atual, Qt::CaseInsensitive) == 0;
    if (!ehQuenor && zrb.compare(atual, Qt::CaseInsensitive) != 0)
        throw EErro(QStringLiteral("O banco de dados %1 não é o de nenhuma das firmas dos consórcios").arg(atual));
    f.Firma = ehQuenor ? QStringLiteral("Quenor") : QStringLiteral("ZRB");
    // Both names come from table data and are later pasted into statements, so they pass through
    // NomeDoBanco here; callers can use Banco and OutroBanco as they are.
    f.Banco = NomeDoBanco(ehQuenor ? quenor : zrb);
    f.OutraFirma = ehQuenor ? QStringLiteral("ZRB") : QStringLiteral("Quenor");
    f.OutroBanco = NomeDoBanco(ehQuenor ? zrb : quenor);
    return f;
}

// Distributes one consortium's month and returns a message with the entry numbers. Any day of the
// month may be passed. Reading and checks that need no lock come first; what must be consistent
// between the two databases happens inside the transaction. Raises EErro on refusal, with nothing
// written.
QString DistribuirConsorcio(db::Connection &empresa, int id, const QDate &mes)
{
    const TFirmasDoConsorcio firmas = FirmasDoConsorcio(empresa);
    db::Dataset consorcio;
    Consulta(consorcio, QStringLiteral("select * from %1..ConsorciosZRB where IDConsorcio = :ID").arg(firmas.Banco), {{QStringLiteral("ID"), id}}, &empresa);
    if (consorcio.isEmpty())
        throw EErro(QStringLiteral("Consórcio %1 não cadastrado").arg(id));
    const QString nome = consorcio.fieldByName(QStringLiteral("Nome")).asString().trimmed();
    const QString contraPartida = consorcio.fieldByName(QStringLiteral("ContraPartida")).asString().trimmed();
    const QString destino = consorcio.fieldByName(QStringLiteral("CCDestino")).asString().trimmed();
    const double zrb = consorcio.fieldByName(QStringLiteral("PercentualZRB")).asFloat();
    const double quenor = consorcio.fieldByName(QStringLiteral("PercentualQuenor")).asFloat();
    // The percentages are stored by firm, while the work below runs as own and other firm, so they
    // are matched to the current firm here. Swapping them would still give balanced entries, with
    // the wrong shares.
    const double propria = firmas.Firma == u"Quenor" ? quenor : zrb, outra = firmas.Firma == u"Quenor" ? zrb : quenor;
    const QDate inicio(mes.year(), mes.month(), 1);
    const QDate periodo = UltimoDiaDoMes(inicio);

    // Becomes "like '32%' or like '33%' ..." with the column repeated in each term. The
    // parentheses around it in the query are needed: without them "and" would bind tighter and the
    // other filters would cover only part of the terms.
    QStringList contas;
    for (const QString &p : PrefixosDasDespesasDoConsorcio())
        contas << QStringLiteral("l.A02_CODCTA like '%1%'").arg(p);
    db::Dataset origem;
    // Debits add and credits subtract, giving the signed balance LinhasDaDistribuicao expects. The
    // month is taken from its first day up to but excluding the next month's first, so an entry
    // with a time on the last day still counts. Only headers of kind 'Provisão' are read; the
    // entries generated below are 'Comum' and so never feed a later distribution. The pattern
    // built for the source cost centre has to use '!' as its escape character.
    Consulta(origem, 
        QStringLiteral("select l.A02_CODCTA, sum(case when l.A02_D_C = 'D' then l.A02_VALOR else -l.A02_VALOR end) as Valor\n"
                       "from %2..LCBA2 l inner join %2..LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                       "where l.CONTACC like :Origem escape '!' and (%1) and h.Tipo = 'Provisão'\n"
                       "  and h.Data >= :Inicio and h.Data < :Fim\n"
                       "group by l.A02_CODCTA order by l.A02_CODCTA")
            .arg(contas.join(QStringLiteral(" or ")), firmas.Banco),
        {{QStringLiteral("Origem"), PadraoDoPrefixo(consorcio.fieldByName(QStringLiteral("CCOrigem")).asString().trimmed())},
         {QStringLiteral("Inicio"), QDateTime(inicio, QTime(0, 0))},
         {QStringLiteral("Fim"), QDateTime(inicio.addMonths(1), QTime(0, 0))}},
        &empresa);
    std::vector<TSaldoDoConsorcio> saldos;
    for (origem.first(); !origem.eof(); origem.next())
        saldos.push_back({origem.field(0).asString().trimmed(), origem.field(1).asFloat()});
    // Without balances the entry would hold nothing but a zero counterpart, so the month is
    // refused instead.
    if (saldos.empty())
        throw EErro(QStringLiteral("Não há lançamentos do consórcio ") + nome + QStringLiteral(" no mês selecionado."));

    // the other firm's database is reached on the same session, before the transaction
    if (!empresa.session().schemaOf(firmas.OutroBanco, empresa))
        throw EErro(QStringLiteral("O banco de dados %1 da firma %2 não pode ser acessado").arg(firmas.OutroBanco, firmas.OutraFirma));
    const QString historico = QStringLiteral("Transferência das despesas do consórcio: ") + nome + QStringLiteral(" no mês ") + MesMostrado(inicio);
    // Taken once, so the headers in both databases carry the same inclusion time. The
    // workstation's clock serves only when there is no main module.
    const QDateTime agora = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    QString autorizador;
    // The closed period is checked against the entry date, the last day of the month, before the
    // transaction opens. The autorizador variable carries the outcome to
    // RegistrarLancamentoEmPeriodoFechado further down.
    VerificarFechamentoContabil(QDateTime(periodo, QTime(0, 0)), autorizador);
    int lancamentoAtual = 0;
    empresa.beginTransaction();
    try {
        QStringList gerados;
        // The current firm must stay first: the first number generated is the one logged for a
        // closed period. Both rounds use the same balances, read from the current firm, and differ
        // in database and percentage.
        for (const auto &[firma, banco, percentual] : {std::tuple{firmas.Firma, firmas.Banco, propria},
                                                       std::tuple{firmas.OutraFirma, firmas.OutroBanco, outra}}) {
            const QString em = banco + QStringLiteral("..");
            // inside the transaction, so a second workstation waits for the first and then sees it
            db::Dataset existente;
            // Set up by hand because Consulta would make it read-only, and this read has to take
            // part in the transaction's locking.
            existente.setConnection(&empresa);
            existente.setSql(QStringLiteral("select NUMLCT from %1DistribuicaoDeConsorcio where IDConsorcio = :ID and Mes = :Mes").arg(em));
            existente.paramByName(QStringLiteral("ID")).setValue(id);
            existente.paramByName(QStringLiteral("Mes")).setValue(QDateTime(periodo, QTime(0, 0)));
            existente.open();
            if (!existente.isEmpty())
                throw EErro(QStringLiteral("Já existe o lançamento: ") + existente.field(0).asString() + QStringLiteral(" da contrapartida ")
                            + contraPartida + QStringLiteral(" para o mês ") + MesMostrado(inicio) + QStringLiteral(" na base de dados ")
                            + firma);
            // Plan numbers belong to their database, so the plan is looked up again for each firm.
            // The bound is the day after the entry date, exclusive: for 31/03 a plan dated 31/03
            // at any hour still qualifies, one dated 01/04 does not.
            db::Dataset plano;
            plano.setConnection(&empresa);
            plano.setSql(QStringLiteral("select NUMPLC from %1LCBA1Hdr where Data = (select max(Data) from %1LCBA1Hdr where Data < :Dia)").arg(em));
            plano.paramByName(QStringLiteral("Dia")).setValue(QDateTime(periodo.addDays(1), QTime(0, 0)));
            plano.open();
            if (plano.isEmpty())
                throw EErro(QStringLiteral("Não há plano de contas em vigor em %1 na base de dados %2")
                                .arg(periodo.toString(QStringLiteral("dd/MM/yyyy")), firma));
            const int numplc = plano.field(0).asInteger();

            db::Dataset cabecalho;
            cabecalho.setConnection(&empresa);
            // Returns no rows, just the columns, so that a new header can be appended through the
            // dataset and its generated number read back.
            cabecalho.setSql(QStringLiteral("select * from %1LCBA2Hdr where 1=0").arg(em));
            cabecalho.open();
            cabecalho.append();
            cabecalho.fieldByName(QStringLiteral("Data")).setValue(QDateTime(periodo, QTime(0, 0)));
            cabecalho.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("001"));
            cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Comum"));
            cabecalho.fieldByName(QStringLiteral("Fechamento")).setValue(QStringLiteral("N"));
            cabecalho.fieldByName(QStringLiteral("DataDeInclusao")).setValue(agora);
            cabecalho.post();
            // Has to be read right after the post, before another insert on this connection. The
            // lines and the control row both depend on this number, so a missing one aborts the
            // distribution.
            const int numlct = cabecalho.lastIdentity().toInt();
            if (numlct < 1)
                throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
            for (const TLinhaDoConsorcio &l : LinhasDaDistribuicao(saldos, percentual, contraPartida)) {
                db::Params p;
                p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
                p.add(db::Param(QStringLiteral("Conta"))).setValue(l.Conta);
                p.add(db::Param(QStringLiteral("Lado"))).setValue(l.Lado);
                p.add(db::Param(QStringLiteral("Valor"))).setValue(l.Valor);
                p.add(db::Param(QStringLiteral("Historico"))).setValue(historico);
                p.add(db::Param(QStringLiteral("NUMPLC"))).setValue(numplc);
                // The lines go to the destination cost centre, counterpart included, while their
                // accounts remain those of the source.
                p.add(db::Param(QStringLiteral("CONTACC"))).setValue(destino);
                empresa.execute(QStringLiteral("insert into %1LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, CONTACC, Tipo) "
                                               "values (:NUMLCT, :Conta, :Lado, :Valor, :Historico, :NUMPLC, :CONTACC, 'Comum')")
                                    .arg(em),
                                p);
            }
            // The month is stored as its last day, the same value the check above searches for.
            // Changing one without the other would let that check miss an existing distribution.
            db::Params k;
            k.add(db::Param(QStringLiteral("ID"))).setValue(id);
            k.add(db::Param(QStringLiteral("Mes"))).setValue(QDateTime(periodo, QTime(0, 0)));
            k.add(db::Param(QStringLiteral("Banco"))).setValue(banco);
            k.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
            // the key refuses a second distribution of the month in this database
            empresa.execute(QStringLiteral("insert into %1DistribuicaoDeConsorcio (IDConsorcio, Mes, Banco, NUMLCT) values (:ID, :Mes, :Banco, :NUMLCT)").arg(em), k);
            // Adds a "firm=number" pair to the message returned, such as "firm=1520".
            gerados << firma + u'=' + QString::number(numlct);
            if (lancamentoAtual == 0)
                lancamentoAtual = numlct;
        }
        // Comes before the commit, so that if it raises, the entries in both databases are rolled
        // back too.
        RegistrarLancamentoEmPeriodoFechado(QDateTime(periodo, QTime(0, 0)), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), lancamentoAtual);
        empresa.commit();
        return QStringLiteral("Lançamentos gerados: ") + gerados.join(u' ');
    } catch (...) {
        // The failure may have come at a point where the transaction has already ended, and then
        // there is nothing to undo. The bare throw hands the original exception on to the caller.
        if (empresa.inTransaction())
            empresa.rollback();
        throw;
    }
}

} // namespace ctb

// Builds the consortium form in an order that matters: controls are bound to their fields first,
// the lookup lists opened next, and the record opened and initialised last.
TEdicaoConsorciosZRB::TEdicaoConsorciosZRB(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoConsorciosZRB"));
    setWindowTitle(QStringLiteral("Edição de Consórcios"));
    auto *campos = new QFormLayout;
    edtID = new TDBChave(this);
    edtID->setObjectName(QStringLiteral("edtID"));
    edtID->DefinirDataSource(&dtsTabelaEdicao);
    edtID->SearchField = QStringLiteral("IDConsorcio");
    edtID->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtID->setMaximumWidth(90);
    campos->addRow(QStringLiteral("Número"), edtID);
    const auto edicao = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(QString::fromUtf8(campo));
        return e;
    };
    edtNome = edicao("edtNome", "Nome");
    campos->addRow(QStringLiteral("Nome"), edtNome);
    edtCCOrigem = edicao("edtCCOrigem", "CCOrigem");
    campos->addRow(QStringLiteral("Grupo de centros de custo de origem:"), edtCCOrigem);
    // Without a main module the lookup queries get no connection, and the matching test further
    // down leaves them closed.
    if (ModuloDados) {
        qryCC.setConnection(&ModuloDados->Empresa);
        qryContas.setConnection(&ModuloDados->Empresa);
    }
    qryCC.setLockType(db::LockType::ReadOnly);
    qryCC.setSql(QStringLiteral("select * from LCBA9"));
    qryContas.setLockType(db::LockType::ReadOnly);
    // Offers the accounts of the plan for today's date. A distribution is posted under the plan in
    // force at the end of its own month, which may be another one.
    qryContas.setSql(QStringList{QStringLiteral("select * from lcba1"), QStringLiteral("where numplc=dbo.ObterNUMPLC(getdate())")});
    AdicionarComponente(qryCC);
    AdicionarComponente(qryContas);
    // Pairs a code box with a search box bound to the same field, so the operator can type the
    // code or pick by description. It captures the layout by reference and must not outlive the
    // constructor.
    const auto pesquisa = [this, &campos](TDBEdicao *codigo, const char *nome, const char *campo, db::Dataset &tabela,
                                          const char *chave, const char *descricao, const char *rotulo) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromLatin1(campo));
        c->LookupField = QString::fromLatin1(chave);
        // Tab-separated field, width and title of the columns listed; the description comes before
        // the code.
        c->Selected = {QString::fromLatin1(descricao) + QStringLiteral("\t40\tDescrição"), QString::fromLatin1(chave) + QStringLiteral("\t12\tCódigo")};
        c->CanBeBlank = true;
        c->DefinirLookupTable(&tabela);
        codigo->DefinirLinkCombo(c);
        codigo->setMaximumWidth(110);
        auto *linha = new QHBoxLayout;
        linha->addWidget(codigo);
        linha->addWidget(c, 1);
        campos->addRow(QString::fromUtf8(rotulo), linha);
        return c;
    };
    edtCCDestino = edicao("edtCCDestino", "CCDestino");
    cbxCCDestino = pesquisa(edtCCDestino, "cbxCCDestino", "CCDestino", qryCC, "CONTACC", "A09_DESCST", "Centro de custo  de destino:");
    edtContrapartida = edicao("edtContrapartida", "ContraPartida");
    cbxContrapartida = pesquisa(edtContrapartida, "cbxContrapartida", "ContraPartida", qryContas, "A01_CODCTA", "A01_DESCTA",
                                "Conta contábil de contrapartida:");
    edtPercentualZRB = edicao("edtPercentualZRB", "PercentualZRB");
    edtPercentualZRB->setMaximumWidth(110);
    campos->addRow(QStringLiteral("% ZRB: "), edtPercentualZRB);
    edtPercentualQuenor = edicao("edtPercentualQuenor", "PercentualQuenor");
    edtPercentualQuenor->setMaximumWidth(110);
    campos->addRow(QStringLiteral("% Quenor:"), edtPercentualQuenor);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(545, 260);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ConsorciosZRB"), QStringLiteral("where IDConsorcio=:CHAVE")});
    if (ModuloDados) {
        qryCC.open();
        qryContas.open();
    }
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

// Refuses the record by raising the text VerificarConsorcio returns. The percentages are passed as
// raw values rather than as numbers so that null reaches that function as null.
void TEdicaoConsorciosZRB::AntesDeGravarRegistro()
{
    const auto texto = [this](const char *campo) { return TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asString(); };
    const QString erro = ctb::VerificarConsorcio(texto("Nome"), texto("CCOrigem"), texto("CCDestino"), texto("ContraPartida"),
                                                 TabelaEdicao.fieldByName(QStringLiteral("PercentualZRB")).value(),
                                                 TabelaEdicao.fieldByName(QStringLiteral("PercentualQuenor")).value());
    if (!erro.isEmpty())
        throw EErro(erro);
}

namespace {
// The constructor reads the last consortium number under this key and the destructor writes it, so
// both must use the same one.
const QString kConsorcioLembrado = QStringLiteral("edtConsorcio.Text");
}

TDistribuicaoContabilDosConsorcios::TDistribuicaoContabilDosConsorcios(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("DistribuicaoContabilDosConsorcios"));
    setWindowTitle(QStringLiteral("Distribuição contábil dos consórcios"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtConsorcio = new QLineEdit(this);
    edtConsorcio->setObjectName(QStringLiteral("edtConsorcio"));
    edtConsorcio->setMaximumWidth(80);
    cbxCCDestino = new QComboBox(this);
    cbxCCDestino->setObjectName(QStringLiteral("cbxCCDestino"));
    auto *consorcio = new QHBoxLayout;
    consorcio->addWidget(edtConsorcio);
    consorcio->addWidget(cbxCCDestino, 1);
    campos->addRow(QStringLiteral("Consórcio:"), consorcio);
    edtMes = new QLineEdit(this);
    edtMes->setObjectName(QStringLiteral("edtMes"));
    // The slash is part of the mask and stays in the text even when nothing is typed, which is why
    // btnGerarClick removes it before testing for empty.
    edtMes->setInputMask(QStringLiteral("99/9999;_"));
    edtMes->setMaximumWidth(80);
    campos->addRow(QStringLiteral("Mês:"), edtMes);
    layout->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // the list of consortia: the combo names the one whose number is typed, and picks it
    if (ModuloDados) {
        db::Dataset d;
    Consulta(d, QStringLiteral("select IDConsorcio, Nome from ConsorciosZRB order by Nome"), {});
        for (d.first(); !d.eof(); d.next())
            cbxCCDestino->addItem(d.field(1).asString().trimmed(), d.field(0).asInteger());
    }
    // Qt selects the first item as soon as a combo is filled. Clearing it keeps the screen from
    // showing a consortium nobody chose.
    cbxCCDestino->setCurrentIndex(-1);
    // The activated signal fires on the operator's choice and not on setCurrentIndex, so the two
    // handlers do not call each other in a circle.
    connect(cbxCCDestino, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            edtConsorcio->setText(cbxCCDestino->itemData(i).toString());
    });
    connect(edtConsorcio, &QLineEdit::textChanged, this, [this](const QString &t) {
        bool ok = false;
        const int id = t.trimmed().toInt(&ok);
        // An unknown number makes findData return -1, which blanks the combo just as text that is
        // not a number does.
        cbxCCDestino->setCurrentIndex(ok ? cbxCCDestino->findData(id) : -1);
    });
    // btnGerarClick reports bad input by raising, and Qt does not support exceptions leaving a
    // slot, so the click runs through Protegido.
    connect(btnGerar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TDistribuicaoContabilDosConsorcios::btnGerarClick"), [this] { btnGerarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
    MemoriaBeforeRestorePlacement();
    // Set after the handlers are connected, so that the change signal also selects the remembered
    // consortium in the combo.
    edtConsorcio->setText(Memoria.readText(kConsorcioLembrado));
}

TDistribuicaoContabilDosConsorcios::~TDistribuicaoContabilDosConsorcios()
{
    // The edit box is still alive here, since Qt deletes child widgets only later, in the base
    // destructor. The text is kept as typed, even if it names no consortium.
    Memoria.writeText(kConsorcioLembrado, edtConsorcio->text());
}

// Checks the fields, runs the distribution and shows its message. Raises EErro for a blank or
// impossible month and for a missing or non-numeric consortium; whether the number exists is left
// to DistribuirConsorcio.
void TDistribuicaoContabilDosConsorcios::btnGerarClick()
{
    const QString mes = edtMes->text().remove(u'/').trimmed();
    if (mes.isEmpty())
        throw EErro(QStringLiteral("É preciso informar o mês para geração."));
    if (edtConsorcio->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("É preciso informar o Consórcio para geração."));
    // The month gains a first day so it can be parsed as a full date: "03/2024" becomes
    // 01/03/2024, while "13/2024" gives an invalid date and is refused.
    const QDate data = QDate::fromString(QStringLiteral("01/") + edtMes->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw EErro(QStringLiteral("O mês %1 não é válido").arg(edtMes->text()));
    bool ok = false;
    const int id = edtConsorcio->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("Consórcio %1 não cadastrado").arg(edtConsorcio->text().trimmed()));
    QString mensagem;
    {
        // Lives only inside this block, so it is gone before the message appears, and also when
        // the distribution raises.
        TAmpulheta ampulheta;
        mensagem = ctb::DistribuirConsorcio(ModuloDados->Empresa, id, data);
    }
    MensagemAdvertencia(mensagem);
}

void AbrirEdicaoConsorcios(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the form, which owns it from then on.
    MostrarForm(new TEdicaoConsorciosZRB(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDistribuicaoContabilDosConsorcios()
{
    MostrarForm(new TDistribuicaoContabilDosConsorcios(ui::mainWindow()));
}
