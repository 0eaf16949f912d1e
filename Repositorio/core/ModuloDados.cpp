/*
 * Opens and keeps four database connections, an operator's and an administrative one for both the
 * company and the general database, and offers shared queries that run on them. IniciarModuloDados
 * builds a TModuloDados in a loop; the constructor opens the connections in order, and the login
 * handler of each calls ConectarBanco, which sets its connection string. The globals
 * ConexaoEmPreparo and TentativaDeConexao tell the loop which connection failed and on which
 * attempt, and so whether to try again. Upper layers take part through the hooks in
 * GanchosConexao.
 */
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/BancoParceiro.h"

#include "Repositorio/core/Ampulheta.h"
#include "database/Esquema.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Embaralhar.h"
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/WriteJournal.h"
#include "platform/db/tsql/Functions.h"
#include "platform/os/SystemUser.h"
#include "Repositorio/core/Texto.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <QGuiApplication>

TModuloDados *ModuloDados = nullptr;

QString UsuarioConexao;
QString SenhaConexao;
QString UsuarioAdministrador;
QString SenhaAdministrador;
// The connection being set up: 1 Empresa, 2 EmpresaAdm, 3 Geral, 4 GeralAdm. ConectarBanco sets it
// once the string is ready, so after a failed open it tells which one was being opened.
int ConexaoEmPreparo = 0;
int TentativaDeConexao = 0;
// Set after the general database failed to open, so that the next attempt opens Geral with the
// company's own connection string.
bool GeralIgualEmpresa = false;
bool ConectarAutomaticamente = false;
QString ConexaoInformada;
QString TituloOriginal;

namespace {
// The login dialog lives from its first use to the end of one IniciarModuloDados. A start
// given its connection never builds it: what it would keep of that connection is the
// connection itself.
std::unique_ptr<IDialogoConexao> dialogoConexao;

IDialogoConexao *dialogoDaConexao()
{
    // Stays null when no hook builds a dialog, so callers have to test the result.
    if (!dialogoConexao && GanchosConexao().criarDialogo)
        dialogoConexao = GanchosConexao().criarDialogo();
    return dialogoConexao.get();
}

// Raised when the workstation is older than the database.
class EVersaoIncompativel : public EErro {
public:
    using EErro::EErro;
};

void aplicarUsuarioESenha(QString &conexao, QString usuario, const QString &senha, bool aparar)
{
    // An empty user leaves the string untouched, with whatever login it already carries. Trimming
    // comes before that test, so a user made of blanks counts as empty only when aparar is true.
    if (aparar)
        usuario = usuario.trimmed();
    if (usuario.isEmpty())
        return;
    DefinirValorConexao(conexao, QStringLiteral("Persist Security Info"), QStringLiteral("True"));
    DefinirValorConexao(conexao, QStringLiteral("User ID"), usuario);
    DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
    DefinirValorConexao(conexao, QStringLiteral("Integrated Security"), QStringLiteral("Remover"));
}

QString tituloDaAplicacao() { return QGuiApplication::applicationDisplayName(); }
void definirTituloDaAplicacao(const QString &t) { QGuiApplication::setApplicationDisplayName(t); }

// The default argument is evaluated at the call, so onde holds the caller's place and not this
// function's.
void mostrarExcecao(const std::exception &e, const QString &metodo,
                    std::source_location onde = std::source_location::current())
{
    MostrarExcecaoNucleo(nullptr, e, metodo, onde);
}
}

GanchosDaConexao &GanchosConexao()
{
    static GanchosDaConexao ganchos;
    return ganchos;
}

TModuloDados::TModuloDados(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("ModuloDados"));
    for (db::Connection *c : {&Empresa, &EmpresaAdm, &Geral, &GeralAdm})
        c->setCommandTimeout(0);

    Config.setConnection(&Empresa);
    Config.setTableName(QStringLiteral("CONFIG"));
    // The size has to agree with the CHAR(250) column that CriarTabelaConfig creates.
    Config.addField(QStringLiteral("PRINCIPAL"), db::FieldType::String, 250).setPersistent(true);

    ParametrosEmpresa.setConnection(&EmpresaAdm);
    // EscreveuParametros watches these same three tables. A table added here has to be added there
    // too, or LerParametrosEmpresa could keep rows that a write has made old.
    ParametrosEmpresa.setSql(QStringLiteral("select * from pempresa(NOLOCK), parfn(NOLOCK),parhis(NOLOCK)"));
    ParametrosEmpresa.setLockType(db::LockType::ReadOnly);
    ParametrosEmpresa.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });

    qryAuxiliar.setConnection(&Empresa);
    qryDataHora.setConnection(&Empresa);
    qryDataHora.setSql(QStringLiteral("select GetDate() As Valor"));
    HelpLogins.setConnection(&Empresa);
    HelpLogins.setProcedureName(QStringLiteral("master.dbo.sp_helplogins"));
    HelpLogins.params().add(db::Param(QStringLiteral("LoginNamePattern"), db::FieldType::String));
    HelpUser.setConnection(&EmpresaAdm);
    HelpUser.setProcedureName(QStringLiteral("sp_helpuser"));
    HelpUser.params().add(db::Param(QStringLiteral("name_in_db"), db::FieldType::String));
    ConfigurarProcedimentosDoServidor();

    for (db::Dataset *p : {&ProximoDiaUtil, &DiaUtilAnterior}) {
        p->setConnection(&GeralAdm);
        p->params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime));
        p->params().add(db::Param(QStringLiteral("DataUtil"), db::FieldType::DateTime, db::ParamDirection::Output));
    }
    ProximoDiaUtil.setProcedureName(QStringLiteral("ProximoDiaUtil;1"));
    DiaUtilAnterior.setProcedureName(QStringLiteral("DiaUtilAnterior;1"));

    Opcoes.setConnection(&Empresa);
    Opcoes.setSql(QStringList{QStringLiteral("select * from"), QStringLiteral("Opções where"),
                              QStringLiteral("identificador=:Identificador")});

    updPempresa.setConnection(&EmpresaAdm);
    updPempresa.setCommandTimeout(0);
    updPempresa.setSql(QStringLiteral("update pempresa set RevisaoDoSistema = :Revisao"));
    updPempresa.paramByName(QStringLiteral("Revisao")).setType(db::FieldType::Integer);

    // The handlers have to be in place before the first open, since they supply the connection
    // strings.
    Empresa.onLogin.set([this](db::Connection &) { ConectarBanco(false, false); });
    EmpresaAdm.onLogin.set([this](db::Connection &) { ConectarBanco(false, true); });
    Geral.onLogin.set([this](db::Connection &) { ConectarBanco(true, false); });
    GeralAdm.onLogin.set([this](db::Connection &) { ConectarBanco(true, true); });

    // A connection that cannot open raises; the members already open close with the object.
    Empresa.open();
    // The order is needed. EmpresaAdm copies the string of Empresa and reads the administrator's
    // login through it, Geral finds its database in the parameters read over EmpresaAdm, and
    // GeralAdm copies the string of Geral.
    EmpresaAdm.open();
    Geral.open();
    GeralAdm.open();

    // A file made by an older program reaches the schema this one expects.
    database::AplicarEsquema(EmpresaAdm, database::TipoBanco::Empresa);
    // Equal names mean that the general data is sought in the company's database, as after
    // GeralIgualEmpresa is set; the general schema is then not applied to it.
    if (Geral.database().compare(Empresa.database(), Qt::CaseInsensitive) != 0)
        database::AplicarEsquema(GeralAdm, database::TipoBanco::Geral);
    // The partner company's database is read by a few windows only: a bad setting is told
    // and the program goes on without it.
    try {
        AnexarBancoParceiro(Empresa, LerBancoParceiro());
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    // A block of its own, so that a failure with the first partner database does not keep this one
    // from being attached.
    try {
        AnexarBancoParceiro(Empresa, LerBancoParceiro({}, kSecaoDoBancoDosOrcamentos), kNomeDoBancoDosOrcamentos);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }

    UsuarioOperador = UsuarioConexao;
    SenhaOperador = SenhaConexao;
    UsuarioAdmin = UsuarioAdministrador;
    SenhaAdmin = SenhaAdministrador;

    // SET options hold for one session only, so each of the four connections gets them. An error
    // is shown and skips the rest of this block, but the construction goes on.
    try {
        for (db::Connection *c : {&Geral, &Empresa, &GeralAdm, &EmpresaAdm}) {
            qryAuxiliar.setConnection(c);
            qryAuxiliar.setSql(QStringLiteral("SET DATEFORMAT dmy"));
            qryAuxiliar.execSQL();
        }
        for (db::Dataset *p : {&HelpLogins, &AddLogin, &GrantLogin, &LoginConfig})
            p->setConnection(&Empresa);
        // In SQL Server, SET LANGUAGE also sets the date format to that of the language. For
        // brazilian it is dmy as well, so the setting made above still holds.
        for (db::Connection *c : {&Geral, &Empresa, &GeralAdm, &EmpresaAdm}) {
            qryAuxiliar.setConnection(c);
            qryAuxiliar.setSql(QStringLiteral("SET LANGUAGE brazilian"));
            qryAuxiliar.execSQL();
        }
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    // The loops above leave this shared query on EmpresaAdm.
    qryAuxiliar.setConnection(&Empresa);
    // Called last, with all four connections open. The global ModuloDados does not point to this
    // object yet, because IniciarModuloDados assigns it after the constructor returns, so the hook
    // has to work through the reference it receives.
    if (GanchosConexao().conectado)
        GanchosConexao().conectado(*this);
}

TModuloDados::~TModuloDados()
{
    // The hook runs first, while the connections are still open. Its exceptions stop here because
    // one that left a destructor would end the program.
    if (GanchosConexao().desconectando) {
        try {
            GanchosConexao().desconectando(*this);
        } catch (const std::exception &) {
            // closing goes on whatever the database says
        }
    }
    // The datasets are closed before the connections they run on.
    for (db::Dataset *d : {&Config, &ParametrosEmpresa, &qryAuxiliar, &AddLogin, &HelpLogins, &HelpUser, &GrantLogin,
                           &LoginConfig, &RevokeDBAccess, &GrantDBAccess, &Password, &MSVer, &qryDataHora,
                           &ProximoDiaUtil, &DiaUtilAnterior, &Opcoes, &updPempresa})
        d->close();
    for (db::Connection *c : {&GeralAdm, &Geral, &EmpresaAdm, &Empresa})
        c->close();
    // A module that has been replaced must not clear the pointer to its successor.
    if (ModuloDados == this)
        ModuloDados = nullptr;
}

// Login handler of the four connections, told apart by the two flags. Each branch builds a string,
// hands it to its connection and records the stage; the open that is already under way then uses
// it. Throws EAbort when the operator cancels the dialog.
void TModuloDados::ConectarBanco(bool geral, bool adm)
{
    TAmpulheta ampulheta;
    // From the second attempt on, the administrative connections take the operator's login in
    // place of the administrator's.
    const bool tentativaPosterior = TentativaDeConexao >= 2;
    const bool janelaPrincipal = GanchosConexao().janelaPrincipalExiste && GanchosConexao().janelaPrincipalExiste();

    if (!geral && !adm) {
        const QStringList argumentos = GanchosConexao().argumentos ? GanchosConexao().argumentos()
                                                                   : QCoreApplication::arguments().mid(1);
        // With a main window the connection may come from the parameter of IniciarModuloDados, and
        // before there is one from the first program argument. Either rules out the dialog, which
        // is then not even built.
        const bool conexaoDada = janelaPrincipal ? !ConexaoInformada.isEmpty() : !argumentos.isEmpty();
        IDialogoConexao *dialogo = conexaoDada ? nullptr : dialogoDaConexao();
        if (dialogo)
            dialogo->RestaurarMemorias();
        QString conexao;
        if (conexaoDada) {
            conexao = janelaPrincipal ? ConexaoInformada : argumentos.first();
            UsuarioConexao = ObterValorConexao(conexao, QStringLiteral("User ID"));
            SenhaConexao = ObterValorConexao(conexao, QStringLiteral("Password"));
        } else if (dialogo) {
            // The operator is asked on the first attempt only, so a retry after a failed
            // administrative or general connection does not ask again. An automatic start skips
            // the question if Automatico() also holds.
            if (janelaPrincipal && TentativaDeConexao == 1 && (!ConectarAutomaticamente || !dialogo->Automatico())) {
                ConectarAutomaticamente = false;
                if (!dialogo->Executar())
                    throw EAbort();
                TAmpulheta outra;
                UsuarioConexao = dialogo->Nome().trimmed();
                SenhaConexao = dialogo->Senha();
                // The choice goes into the dialog because the connection and the user are read
                // back from it below, also on a later attempt. The password is not among these and
                // stays in SenhaConexao.
                dialogo->DefinirDatabaseConnect(dialogo->ConexaoEscolhida());
                dialogo->DefinirUltimoUsuario(UsuarioConexao);
                dialogo->GravarMemorias();
            }
            conexao = dialogo->DatabaseConnect();
            UsuarioConexao = dialogo->UltimoUsuario();
        } else {
            conexao = ConexaoInformada;
        }
        aplicarUsuarioESenha(conexao, UsuarioConexao, SenhaConexao, false);
        Empresa.setConnectionString(conexao);
        ConexaoEmPreparo = 1;
        return;
    }

    if (!geral && adm) {
        QString usuario = UsuarioConexao, senha = SenhaConexao;
        if (!tentativaPosterior) {
            // Reads CONFIG through Empresa, which is open by now. The result stays in the globals,
            // where the GeralAdm branch finds it.
            LerUsuarioAdministrador();
            usuario = UsuarioAdministrador;
            senha = SenhaAdministrador;
        }
        QString conexao = Empresa.connectionString();
        // With no administrator defined, the string of Empresa is left as it is and this
        // connection enters with the login it carries.
        aplicarUsuarioESenha(conexao, usuario, senha, true);
        EmpresaAdm.setConnectionString(conexao);
        ConexaoEmPreparo = 2;
        return;
    }

    if (geral && !adm) {
        // The company's string stands unless the Geral column of pempresa names another database.
        // A missing table, a missing or blank column and an error all end with it.
        QString conexao = Empresa.connectionString();
        if (!GeralIgualEmpresa) {
            try {
                const TInfoTabelaDicionario *info = ObterInfoTabela(QStringLiteral("PEMPRESA"));
                if (info && ExisteTabelaNoBanco(info)) {
                    LerParametrosEmpresa();
                    if (db::Field *f = ParametrosEmpresa.findField(QStringLiteral("Geral")))
                        if (!f->asString().trimmed().isEmpty())
                            conexao = ConexaoGeralNaPastaDaEmpresa(f->asString().trimmed(), Empresa.connectionString());
                }
            } catch (const std::exception &e) {
                MostrarExcecaoPadrao(e);
                conexao = Empresa.connectionString();
            }
        }
        aplicarUsuarioESenha(conexao, UsuarioConexao, SenhaConexao, true);
        Geral.setConnectionString(conexao);
        ConexaoEmPreparo = 3;
        return;
    }

    QString usuario = UsuarioConexao, senha = SenhaConexao;
    // The administrator's login was read when EmpresaAdm was prepared, so it is not read again.
    if (!tentativaPosterior) {
        usuario = UsuarioAdministrador;
        senha = SenhaAdministrador;
    }
    QString conexao = Geral.connectionString();
    aplicarUsuarioESenha(conexao, usuario, senha, true);
    GeralAdm.setConnectionString(conexao);
    ConexaoEmPreparo = 4;
}

void TModuloDados::LerUsuarioAdministrador()
{
    try {
        try {
            // A failed open is taken to mean that CONFIG does not exist yet. The table is then
            // created and the method returns with the administrator's globals as they were; if the
            // creation fails too, the outer handler shows that error.
            Config.open();
        } catch (const std::exception &) {
        }
        if (!Config.isActive()) {
            CriarTabelaConfig();
            return;
        }
        QByteArray principal;
        if (!Config.isEmpty()) {
            Config.first();
            principal = TextoParaAnsi(Config.fieldByName(QStringLiteral("PRINCIPAL")).asString());
        }
        // Works on the bytes in place, which is why the text is turned into ANSI before it and
        // back afterwards.
        EmbaralharTexto(principal);
        // The two-character line end stands first in the pattern so that it counts as one
        // separator and not as two.
        const QStringList linhas = AnsiParaTexto(principal).trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        UsuarioAdministrador.clear();
        SenhaAdministrador.clear();
        // Each pair is cut at its first equals sign, so a value may contain others: Senha=a=b
        // gives a=b. When a name is repeated, the first value that is not empty wins; lines
        // without the sign and other names are passed over.
        for (const QString &linha : linhas) {
            const qsizetype igual = linha.indexOf(u'=');
            if (igual < 0)
                continue;
            const QString nome = linha.left(igual);
            if (nome == QLatin1String("Administrador") && UsuarioAdministrador.isEmpty())
                UsuarioAdministrador = linha.mid(igual + 1);
            else if (nome == QLatin1String("Senha") && SenhaAdministrador.isEmpty())
                SenhaAdministrador = linha.mid(igual + 1);
        }
        UsuarioAdmin = UsuarioAdministrador;
        SenhaAdmin = SenhaAdministrador;
        Config.close();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void TModuloDados::CriarTabelaConfig()
{
    qryAuxiliar.setConnection(&Empresa);
    qryAuxiliar.setSql(QStringLiteral("CREATE TABLE CONFIG (PRINCIPAL CHAR(250))"));
    qryAuxiliar.execSQL();
    // every operator reads the administrator login; only administrators write it
    qryAuxiliar.setSql(QStringLiteral("GRANT SELECT ON CONFIG TO PUBLIC"));
    qryAuxiliar.execSQL();
}

// Always reads again, even inside a TParametrosLidosUmaVez, where LerParametrosEmpresa may keep
// the rows it has.
void TModuloDados::ReabrirParametrosEmpresa()
{
    ParametrosEmpresa.close();
    ParametrosEmpresa.open();
}

namespace {
// The innermost TParametrosLidosUmaVez alive, or null outside any.
TParametrosLidosUmaVez *leituraUnicaAtual = nullptr;

bool EscreveuParametros(const db::WriteJournal &escritas)
{
    if (escritas.anything())
        return true;
    const QSet<QString> tabelas = escritas.tables();
    for (const char *t : {"pempresa", "parfn", "parhis"})
        if (tabelas.contains(db::tsql::fold(QLatin1String(t))))
            return true;
    return false;
}
}

// These scopes nest: each remembers the one before it and its destructor puts that one back, so
// they must be destroyed in the reverse order of their creation, as locals are.
TParametrosLidosUmaVez::TParametrosLidosUmaVez() : anterior_(leituraUnicaAtual)
{
    leituraUnicaAtual = this;
}

TParametrosLidosUmaVez::~TParametrosLidosUmaVez()
{
    leituraUnicaAtual = anterior_;
}

void TModuloDados::LerParametrosEmpresa()
{
    TParametrosLidosUmaVez *leitura = leituraUnicaAtual;
    // The reading is skipped only if the current scope has already read through this same module,
    // the dataset is still open and the journal shows no write that matters. Outside a scope each
    // call reads again.
    if (leitura && leitura->lidoPor_ == this && leitura->escritas_ && ParametrosEmpresa.isActive()
        && !EscreveuParametros(*leitura->escritas_))
        return;
    if (leitura) {
        // Forgotten before the reopening, so that one that throws does not leave the scope
        // vouching for old rows.
        leitura->lidoPor_ = nullptr;
        leitura->escritas_.reset();
    }
    ReabrirParametrosEmpresa();
    if (leitura) {
        leitura->lidoPor_ = this;
        // Begun after the reading, so that it tells of the writes made since.
        leitura->escritas_ = std::make_unique<db::WriteJournal>();
    }
}

// Leaves qryAuxiliar on the connection and SQL given here, so whoever uses it next has to set
// both. A null conexao means Empresa. Failure comes back as false, and mostrarErro decides whether
// the operator sees it too.
bool TModuloDados::ExecutarSQL(const QString &sql, bool mostrarErro, db::Connection *conexao)
{
    try {
        qryAuxiliar.close();
        qryAuxiliar.setConnection(conexao ? conexao : &Empresa);
        qryAuxiliar.setSql(sql);
        qryAuxiliar.execSQL();
        return true;
    } catch (const std::exception &e) {
        if (mostrarErro)
            MostrarExcecaoPadrao(e);
        return false;
    }
}

QDate TModuloDados::ObterDataServidor()
{
    return ObterDataHoraServidor().date();
}

QDateTime TModuloDados::ObterDataHoraServidor()
{
    QDateTime resultado = QDateTime::currentDateTime();
    try {
        qryDataHora.close();
        qryDataHora.open();
        resultado = qryDataHora.fieldByName(QStringLiteral("Valor")).asDateTime();
        qryDataHora.close();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        // The workstation's clock stands in when the server does not answer. The error has been
        // shown, but the caller cannot tell from the value which clock it came from.
        return QDateTime::currentDateTime();
    }
    return resultado;
}

QString TModuloDados::ObterNomeOperador()
{
    // Worked out once and kept, so a later change of UsuarioOperador is not seen here. Without a
    // database user the name comes from the operating system; one of 46 characters or more is not
    // kept, and the result is then empty.
    if (nomeOperador_.isEmpty()) {
        if (UsuarioOperador.isEmpty()) {
            const QString nome = os::currentUserName();
            if (nome.size() < 46)
                nomeOperador_ = nome;
        } else {
            nomeOperador_ = UsuarioOperador;
        }
    }
    return nomeOperador_;
}

namespace {
// Serves both procedures, which share the same two parameters. The date goes in as the start of
// its day, and the answer can be read from the output parameter only after the execution. Errors
// reach the caller.
QDate diaUtil(db::Dataset &procedimento, const QDate &data)
{
    procedimento.paramByName(QStringLiteral("Data")).setValue(data.startOfDay());
    procedimento.prepare();
    procedimento.execProc();
    return procedimento.paramByName(QStringLiteral("DataUtil")).asDateTime().date();
}
}

QDate TModuloDados::ObterProximoDiaUtil(const QDate &data)
{
    return diaUtil(ProximoDiaUtil, data);
}

QDate TModuloDados::ObterDiaUtilAnterior(const QDate &data)
{
    return diaUtil(DiaUtilAnterior, data);
}

// Counts the business days after inicio up to and including fim, with one procedure call per step;
// ModuloDados must be set. From a Friday to the next Tuesday, if the procedure answers Monday for
// Saturday and Tuesday for Tuesday, the result is 2. It is 0 when inicio is not before fim.
int ContarDiasUteis(const QDate &inicio, const QDate &fim)
{
    QDate d = inicio;
    int contagem = 0;
    while (d < fim) {
        d = ModuloDados->ObterProximoDiaUtil(d.addDays(1));
        // The last answer may lie beyond fim, as when fim falls on a weekend; it ends the loop
        // without being counted.
        if (d <= fim)
            ++contagem;
    }
    return contagem;
}

// situacao becomes 1 when the revision column is missing, 2 when the database is still behind
// after the update hook had its turn, and 4 when this workstation is older than the database. The
// last test can replace an earlier 1 or 2 with 4, along with the message.
void VerificarRevisoes(QString &mensagem, int &situacao)
{
    mensagem.clear();
    situacao = 0;
    if (!ModuloDados) {
        mensagem = QStringLiteral("Sem conexão com o banco de dados");
        return;
    }
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    ModuloDados->LerParametrosEmpresa();
    db::Field *revisao = p.findField(QStringLiteral("RevisaoDoBD"));
    if (!revisao) {
        mensagem = QStringLiteral("Banco de dados está desatualizado");
        situacao = 1;
    } else if (revisao->asInteger() < ObterRevisaoDoDicionario()) {
        if (GanchosConexao().atualizarBanco)
            GanchosConexao().atualizarBanco(*ModuloDados, ModuloDados->EmpresaAdm);
        // Reopened directly, because the revision written by the update must be read and
        // LerParametrosEmpresa might keep the rows it has. The field is looked up again, as the
        // earlier pointer belongs to the previous opening.
        p.close();
        p.open();
        revisao = p.findField(QStringLiteral("RevisaoDoBD"));
        if (!revisao || revisao->asInteger() < ObterRevisaoDoDicionario()) {
            mensagem = QStringLiteral("Banco de dados está desatualizado");
            situacao = 2;
        }
    }
    if (PersonalizacaoCliente17()) {
        // Without the column there is nothing to compare the workstation with.
        if (db::Field *sistema = p.findField(QStringLiteral("RevisaoDoSistema"))) {
            // The column holds the highest dictionary revision that has connected. If it is 118, a
            // workstation at 120 raises it to 120; one at 115 that starts afterwards gets the
            // message and situacao 4.
            const int revisaoDoSistema = sistema->asInteger();
            if (revisaoDoSistema < ObterRevisaoDoDicionario()) {
                db::Dataset &upd = ModuloDados->updPempresa;
                upd.paramByName(QStringLiteral("Revisao")).setValue(ObterRevisaoDoDicionario());
                upd.execSQL();
            } else if (revisaoDoSistema > ObterRevisaoDoDicionario()) {
                mensagem = QStringLiteral("A versão do sistema é %1. Favor solicitar ao TI a atualização da versão da sua "
                                          "estação para a última revisão instalada que é %2.")
                               .arg(ObterRevisaoDoDicionario())
                               .arg(revisaoDoSistema);
                situacao = 4;
            }
        }
    }
}

// Returns 0 when the program can go on, 1 when the operator cancelled the login, 4 when the
// workstation is older than the database and -1 on other failures, which have then been shown.
// After a 4, ModuloDados still points to the connected module.
int IniciarModuloDados(bool automatica, const QString &conexao)
{
    TAmpulheta ampulheta;
    ConectarAutomaticamente = automatica;
    dialogoConexao.reset();
    // Frees the dialog on every way out, including the returns from inside the loop, while retries
    // still share it.
    struct LiberarDialogo {
        ~LiberarDialogo() { dialogoConexao.reset(); }
    } liberar;
    ConexaoInformada = conexao;
    ConexaoEmPreparo = 0;
    TentativaDeConexao = 0;
    GeralIgualEmpresa = false;

    // Makes at most three attempts: the retry for the administrator's login is granted on the
    // first one only, and the retry for the general database once, guarded by GeralIgualEmpresa.
    for (;;) {
        bool versaoIncompativel = false;
        try {
            ++TentativaDeConexao;
            // The connecting happens inside this constructor. If it throws, the global keeps its
            // former value; otherwise the application object owns the module as its parent, which
            // is why the pointer is released.
            auto novo = std::make_unique<TModuloDados>(QCoreApplication::instance());
            ModuloDados = novo.release();
            // The result is ignored, so a connection that refuses the option does not stop the
            // start.
            for (db::Connection *c : {&ModuloDados->Geral, &ModuloDados->GeralAdm, &ModuloDados->Empresa,
                                      &ModuloDados->EmpresaAdm})
                ModuloDados->ExecutarSQL(QStringLiteral("set ansi_warnings off"), false, c);
            // Taken at the first start only, so that a later connection to another company puts
            // its name before the plain title and not before the former company's.
            if (TituloOriginal.isEmpty())
                TituloOriginal = tituloDaAplicacao();
            if (db::Field *razao = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("RAZAO_SOC"))) {
                const QString nome = razao->asString().trimmed();
                definirTituloDaAplicacao(nome.isEmpty()
                                             ? QStringLiteral("<Nome da empresa está indefinido> - ") + TituloOriginal
                                             : nome + QStringLiteral(" - ") + TituloOriginal);
            }
            QString mensagem;
            int situacao = 0;
            VerificarRevisoes(mensagem, situacao);
            // Only 4 stops the start. With 1 or 2 the title and a warning tell of the outdated
            // database, and the program goes on.
            if (situacao == 4) {
                versaoIncompativel = true;
                throw EVersaoIncompativel(mensagem);
            }
            definirTituloDaAplicacao(tituloDaAplicacao()
                                     + (situacao == 0 ? QStringLiteral(" (bd OK)") : QStringLiteral(" (bd DESATUALIZADO)")));
            if (situacao != 0)
                MensagemAdvertencia(mensagem);
            return 0;
        } catch (const EAbort &) {
            // A cancelled login is caught apart so that no error box follows it.
            return 1;
        } catch (const std::exception &e) {
            // A damaged general database is no configuration to fix in the options: the message
            // names the file to restore, and the company does not go on without it.
            const auto *banco = dynamic_cast<const db::Error *>(&e);
            if (banco && banco->category() == db::ErrorCategory::Damaged) {
                mostrarExcecao(e, QStringLiteral("IniciarModuloDados"));
                return -1;
            }
            // Stage 3 means that Geral itself did not open, and the next attempt uses the
            // company's database in its place. This comes after the damage test, so that a damaged
            // database is not passed over in this way.
            if (ConexaoEmPreparo == 3 && !GeralIgualEmpresa && !versaoIncompativel) {
                MensagemErro(QStringLiteral("Não foi possível fazer conexão com o banco de dados geral. Vá em Banco de "
                                            "Dados/Opções e verifique se a configuração está correta"));
                GeralIgualEmpresa = true;
                continue;
            }
            if (versaoIncompativel) {
                mostrarExcecao(e, QStringLiteral("IniciarModuloDados"));
                return 4;
            }
            // Stage 2 on the first attempt points to the administrator's login. The counter will
            // be 2 on the next one, which makes ConectarBanco use the operator's; a second failure
            // at this stage goes on to the general error.
            if (TentativaDeConexao == 1 && ConexaoEmPreparo == 2) {
                MensagemAdvertencia(QStringLiteral(
                    "Usuário administrador está indefinido ou com senha inválida. Ir em 'Opções' na guia 'Segurança' "
                    "para definí-lo. A conexão administrativa será efetuada com a sua senha"));
                continue;
            }
            mostrarExcecao(e, QStringLiteral("IniciarModuloDados"));
            return -1;
        }
    }
}

// Server administrators: the members of the fixed role sysadmin.
bool LoginAdministrador(const QString &login)
{
    // Without a data module or a login the answer is false and the server is not asked; errors
    // from the query below reach the caller.
    if (!ModuloDados || login.trimmed().isEmpty())
        return false;
    db::Dataset q(QStringLiteral("qryAdministradores"));
    q.setConnection(&ModuloDados->Empresa);
    q.setProcedureName(QStringLiteral("master.dbo.sp_helpsrvrolemember"));
    q.params().add(db::Param(QStringLiteral("srvrolename"), db::FieldType::String));
    q.paramByName(QStringLiteral("srvrolename")).setValue(QStringLiteral("sysadmin"));
    q.open();
    // The procedure returns the members of the whole role, so the login is searched for here,
    // without regard to case.
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(QStringLiteral("MemberName")).asString().compare(login, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
