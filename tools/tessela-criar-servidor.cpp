// Creates a server folder, or the schemas of a PostgreSQL server, with the company and the
// general database and the first administrator, whose password is typed here and never shown
// or stored in the clear. Also checks the files of an existing folder.
#include "database/BancoNovo.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"
#include "platform/settings/FormStorage.h"
#include "tools/Terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The default text of obrigatorio, used for the login and password of the administrator;
// senhaDoServidor passes its own.
const char *const kFimDaEntrada = "Entrada terminou antes de informar o administrador";

// A refusal raised by the helpers or by main itself. The catch in main prints `mensagem` to
// standard error and returns `codigo`: 1 for a failure, 2 when what was given on the command line
// can't be used. It doesn't derive from std::exception, so it needs its own catch there.
struct Falha {
    QString mensagem;
    int codigo = 1;
};

// Turns the end of the input into a Falha. An empty line isn't the end: it comes back as empty
// text, so callers that need content test for that themselves.
QString obrigatorio(std::optional<QString> valor, const char *fim = kFimDaEntrada)
{
    if (!valor)
        throw Falha{QString::fromUtf8(fim)};
    return *valor;
}

// The password of the server's role, typed once without echo, or the first line of a script's
// input. Never on the command line, where other users of the machine see it.
QString senhaDoServidor(const db::ConnectionString &servidor)
{
    // No password is asked here, and main adds none to the connection; a script must not send a
    // line for it.
    if (servidor.integratedSecurity())
        return {};
    const QString papel = servidor.userId().trimmed();
    // Tested before the prompt, which names this user.
    if (papel.isEmpty())
        throw Falha{QStringLiteral("A conexão do servidor não indica o usuário (\"User ID\")"), 2};
    const char *fim = "Entrada terminou antes de informar a senha do servidor";
    const QString senha = EntradaEhTerminal() ? obrigatorio(LerSenha(QStringLiteral("Senha de %1 no servidor: ").arg(papel)), fim)
                                              : obrigatorio(LerLinha(), fim);
    // An empty reason means the password is accepted. The test comes before any use of the
    // password, so a refused one never reaches the connection text.
    if (const QString motivo = db::ConnectionString::passwordRefusal(senha); !motivo.isEmpty())
        throw Falha{motivo};
    return senha;
}

// Login and password: typed on a terminal (password twice, no echo), or two lines of a
// script's standard input.
std::pair<QString, QString> administrador(const QString &dado)
{
    QTextStream erro(stderr);
    const bool terminal = EntradaEhTerminal();
    QString login = dado.trimmed();
    if (login.isEmpty()) {
        if (terminal) {
            erro << "Login do primeiro administrador: ";
            // The prompt has no line end and the stream is buffered; without the flush the user
            // could be waiting at an empty line.
            erro.flush();
        }
        login = obrigatorio(LerLinha()).trimmed();
    }
    // Catches a blank answer. A blank --administrador doesn't end here at first: it counts as not
    // given, and the login is asked for.
    if (login.isEmpty())
        throw Falha{QStringLiteral("O login do administrador não pode ser vazio")};

    QString senha;
    if (terminal) {
        // Unlike the login, the password isn't trimmed: spaces at its ends are part of it.
        senha = obrigatorio(LerSenha(QStringLiteral("Senha de %1: ").arg(login)));
        // Typing without echo hides a slip, so a terminal asks twice. A script sends the password
        // once; a repeated line would be read as the company's name.
        const QString repetida = obrigatorio(LerSenha(QStringLiteral("Repita a senha: ")));
        if (senha != repetida)
            throw Falha{QStringLiteral("As senhas não conferem")};
    } else {
        senha = obrigatorio(LerLinha());
    }
    if (senha.isEmpty())
        throw Falha{QStringLiteral("A senha do administrador não pode ser vazia")};
    if (const QString motivo = db::ConnectionString::passwordRefusal(senha); !motivo.isEmpty())
        throw Falha{motivo};
    return {login, senha};
}

// The company's name, shown in the program's title: typed after the administrator, or the
// next line of a script's input (a script that ends before it leaves the name to be set later).
QString razaoSocial()
{
    if (EntradaEhTerminal()) {
        QTextStream erro(stderr);
        erro << "Nome da empresa: ";
        erro.flush();
    }
    // The end of the input gives an empty name here instead of a Falha, so obrigatorio must not be
    // used.
    return LerLinha().value_or(QString()).trimmed();
}

// PRAGMA quick_check over every file of the folder: 0 when all are sound, 3 when one is
// damaged (each named with what is wrong in it).
int verificarPasta(const QString &pasta, QTextStream &saida)
{
    // Tested first so that a wrong path ends with 2 and can't be mistaken for damaged files, which
    // end with 3.
    if (!db::sqlite::Server::exists(pasta))
        throw Falha{QStringLiteral("A pasta '%1' não é a pasta de um servidor").arg(pasta), 2};
    int danificados = 0;
    for (const db::sqlite::FileCheck &c : db::sqlite::checkFolder(pasta)) {
        const QString nome = QDir::toNativeSeparators(QFileInfo(c.file).absoluteFilePath());
        if (c.problems.isEmpty()) {
            saida << "Arquivo \"" << nome << "\": sem problemas\n";
            continue;
        }
        // Counts files, not problems: a file with five problems adds one here and prints five
        // indented lines below.
        ++danificados;
        saida << "O arquivo \"" << nome << "\" está danificado:\n";
        for (const QString &p : c.problems)
            saida << "  " << p << '\n';
    }
    if (danificados == 0) {
        saida << "Nenhum arquivo danificado\n";
        return 0;
    }
    saida << (danificados == 1 ? QStringLiteral("1 arquivo danificado: restaure-o de uma cópia de segurança\n")
                               : QStringLiteral("%1 arquivos danificados: restaure-os de uma cópia de segurança\n").arg(danificados));
    return 3;
}

}

// Reads the options, asks for what is missing, creates the databases, then registers and reports
// the connection. Exit codes: 0 done, 1 failure, 2 unusable arguments, 3 damaged files found by
// --verificar. Results go to standard output and failures to standard error.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessela-criar-servidor"));
    QTextStream saida(stdout), erro(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria a pasta de um servidor com o banco da empresa, o banco geral e o primeiro administrador."));
    parser.addHelpOption();
    const QCommandLineOption servidor(QStringLiteral("servidor"), QStringLiteral("Pasta do servidor (nova)."), QStringLiteral("pasta"));
    const QCommandLineOption postgres(QStringLiteral("postgres"),
                                      QStringLiteral("Conexão de um servidor PostgreSQL, sem a senha, de um usuário que cria bancos e "
                                                     "usuários; a senha é pedida a seguir."),
                                      QStringLiteral("conexão"));
    const QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("Nome do banco da empresa."), QStringLiteral("banco"));
    const QCommandLineOption geral(QStringLiteral("geral"), QStringLiteral("Nome do banco geral (tabelas compartilhadas)."), QStringLiteral("banco"));
    const QCommandLineOption razao(QStringLiteral("razao-social"), QStringLiteral("Razão social da empresa."), QStringLiteral("texto"));
    const QCommandLineOption admin(QStringLiteral("administrador"), QStringLiteral("Login do primeiro administrador."), QStringLiteral("login"));
    const QCommandLineOption registrar(QStringLiteral("registrar-conexao"),
                                       QStringLiteral("Guarda a conexão com este nome nas configurações de conexão."), QStringLiteral("nome"));
    const QCommandLineOption arquivoConexoes(QStringLiteral("arquivo-de-conexoes"),
                                             QStringLiteral("Arquivo de configurações de conexão do programa (qvr.conexao.ini)."),
                                             QStringLiteral("arquivo"));
    const QCommandLineOption verificar(QStringLiteral("verificar"),
                                       QStringLiteral("Verifica os arquivos de uma pasta de servidor existente e aponta os danificados."),
                                       QStringLiteral("pasta"));
    parser.addOptions({servidor, postgres, empresa, geral, razao, admin, registrar, arquivoConexoes, verificar});
    // Ends the program by itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    try {
        // Takes precedence over the creation options: with --verificar present they are ignored
        // and nothing is created.
        if (parser.isSet(verificar))
            return verificarPasta(parser.value(verificar), saida);
        const bool noServidor = parser.isSet(postgres);
        // Equal flags mean that both --servidor and --postgres were given, or neither; exactly one
        // is required. Both set gives true == true, and the command is refused.
        if (noServidor == parser.isSet(servidor) || !parser.isSet(empresa) || !parser.isSet(geral))
            throw Falha{QStringLiteral("Informe --servidor ou --postgres, --empresa e --geral"), 2};
        QString conexao, absoluta;
        QString login;
        if (noServidor) {
            const db::ConnectionString dado(parser.value(postgres));
            // Looks for both spellings of the key, and does so before any question is asked.
            if (dado.has(QStringLiteral("Password")) || dado.has(QStringLiteral("Pwd")))
                throw Falha{QStringLiteral("Tire a senha da conexão do servidor: ela é pedida a seguir, fora da linha de comando"), 2};
            // A script's lines are read in a fixed order: the server's password (unless integrated
            // security), the login (unless --administrador), the administrator's password, then
            // the company's name (unless --razao-social). Moving one of these calls changes what
            // each line means.
            const QString senhaServidor = senhaDoServidor(dado);
            QString comSenha = dado.text();
            if (!dado.integratedSecurity())
                comSenha += u';' + db::ConnectionString::item(QStringLiteral("Password"), senhaServidor);
            const auto [nome, senha] = administrador(parser.value(admin));
            // Kept outside the block because the final report prints it.
            login = nome;
            const QString nomeDaEmpresa = parser.isSet(razao) ? parser.value(razao) : razaoSocial();
            // Comes after all the questions, so input that ends early or a refused password stops
            // the program before anything is created. The connection it returns is the one
            // registered and printed below.
            conexao = database::CriarBancoNoServidor(comSenha, parser.value(empresa), parser.value(geral), login, senha, nomeDaEmpresa);
        } else {
            const QString pasta = parser.value(servidor);
            // Refuses an existing file as well as a folder, before the administrator is asked for
            // anything.
            if (QFileInfo::exists(pasta))
                throw Falha{QStringLiteral("A pasta '%1' já existe; o servidor deve ser criado numa pasta nova").arg(pasta)};

            const auto [nome, senha] = administrador(parser.value(admin));
            login = nome;
            const QString nomeDaEmpresa = parser.isSet(razao) ? parser.value(razao) : razaoSocial();
            database::CriarBancoNovo(pasta, parser.value(empresa), parser.value(geral), login, senha, nomeDaEmpresa);

            // The connection must not depend on the directory the tool ran in: `dados` given while
            // in /srv is stored as /srv/dados.
            absoluta = QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath());
            // Names the folder and the company's database; the general database isn't part of it.
            conexao = QStringLiteral("Provider=SQLite;") + db::ConnectionString::item(QStringLiteral("Data Source"), absoluta)
                + u';' + db::ConnectionString::item(QStringLiteral("Initial Catalog"), parser.value(empresa));
        }
        if (parser.isSet(registrar)) {
            // Runs once the databases exist. A failure here ends with 1 and leaves them in place,
            // and a second run on the same folder is then refused because it exists.
            if (!settings::registerConnection(parser.value(registrar), conexao, parser.value(arquivoConexoes)))
                throw Falha{QStringLiteral("Não foi possível guardar a conexão nas configurações de conexão")};
            saida << "Conexão \"" << parser.value(registrar) << "\" guardada para o diálogo de login\n";
        }
        if (noServidor) {
            // Parses the connection that came back, so the report shows the database name it holds
            // and not one taken from the options.
            const db::ConnectionString feita(conexao);
            saida << "Empresa criada no servidor " << feita.dataSource() << ", banco PostgreSQL "
                  << feita.value(QStringLiteral("PostgreSQL Database")) << '\n';
        } else {
            saida << "Servidor criado em " << absoluta << '\n';
        }
        saida << "Banco da empresa: " << parser.value(empresa) << '\n'
              << "Banco geral: " << parser.value(geral) << '\n'
              << "Administrador: " << login << '\n'
              << "Conexão: " << conexao << '\n';
        return 0;
    } catch (const Falha &f) {
        erro << f.mensagem << '\n';
        return f.codigo;
    } catch (const db::Error &e) {
        erro << e.message() << '\n';
        return 1;
    } catch (const std::exception &e) {
        // what() gives bytes, decoded here in the system's encoding so that accents survive.
        erro << QString::fromLocal8Bit(e.what()) << '\n';
        return 1;
    }
}
