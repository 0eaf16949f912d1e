#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>
#include <source_location>

struct TInfoTabelaDicionario;
struct TInfoCampoDicionario;
class IDialogoConexao;
class TModuloDados;
namespace db { class WriteJournal; }

// While one lives (a start's connection), LerParametrosEmpresa reads the company parameters
// once: a later call keeps what was read while nothing this thread ran since wrote them.
class TParametrosLidosUmaVez {
public:
    TParametrosLidosUmaVez();
    ~TParametrosLidosUmaVez();
    TParametrosLidosUmaVez(const TParametrosLidosUmaVez &) = delete;
    TParametrosLidosUmaVez &operator=(const TParametrosLidosUmaVez &) = delete;

private:
    friend class TModuloDados;
    TParametrosLidosUmaVez *anterior_;
    const TModuloDados *lidoPor_ = nullptr;
    std::unique_ptr<db::WriteJournal> escritas_;   // what ran since the read
};

// The logged-in operator's data module: the four connections, the company parameters and
// the auxiliary datasets every window uses.
class TModuloDados : public QObject {
    Q_OBJECT
public:
    // Opens Empresa, EmpresaAdm, Geral and GeralAdm in that order; raises when one fails,
    // leaving nothing half-connected behind.
    explicit TModuloDados(QObject *dono = nullptr);
    ~TModuloDados() override;

    db::Connection Empresa{QStringLiteral("Empresa")};
    db::Dataset Config{QStringLiteral("Config")};
    db::Dataset ParametrosEmpresa{QStringLiteral("ParametrosEmpresa")};
    db::Connection EmpresaAdm{QStringLiteral("EmpresaAdm")};
    db::Connection Geral{QStringLiteral("Geral")};
    db::Connection GeralAdm{QStringLiteral("GeralAdm")};
    db::Dataset qryAuxiliar{QStringLiteral("qryAuxiliar")};
    db::Dataset AddLogin{QStringLiteral("AddLogin")};
    db::Dataset HelpLogins{QStringLiteral("HelpLogins")};
    db::Dataset HelpUser{QStringLiteral("HelpUser")};
    db::Dataset GrantLogin{QStringLiteral("GrantLogin")};
    db::Dataset LoginConfig{QStringLiteral("LoginConfig")};
    db::Dataset RevokeDBAccess{QStringLiteral("RevokeDBAccess")};
    db::Dataset GrantDBAccess{QStringLiteral("GrantDBAccess")};
    db::Dataset Password{QStringLiteral("Password")};
    db::Dataset MSVer{QStringLiteral("MSVer")};
    db::Dataset qryDataHora{QStringLiteral("qryDataHora")};
    db::Dataset ProximoDiaUtil{QStringLiteral("ProximoDiaUtil")};
    db::Dataset DiaUtilAnterior{QStringLiteral("DiaUtilAnterior")};
    db::Dataset Opcoes{QStringLiteral("Opcoes")};
    db::Dataset updPempresa{QStringLiteral("updPempresa")};

    void ConectarBanco(bool geral, bool adm);
    void LerUsuarioAdministrador();
    void CriarTabelaConfig();
    virtual void ReabrirParametrosEmpresa();
    // ReabrirParametrosEmpresa, unless a TParametrosLidosUmaVez has them read and unchanged.
    void LerParametrosEmpresa();

    // Dataset routing and field set-up.
    void DoBeforeOpen(db::Dataset &dataset);
    void DoAfterOpen(db::Dataset &dataset);
    void DoBeforeAdmOpen(db::Dataset &dataset);
    QString ObterNomeBanco(bool geral) const;
    void SubstituirTabelasQVR(QStringList &linhas) const;
    void AplicarMascaraCampo(db::Field &campo, const TInfoCampoDicionario *info) const;
    // Only the dictionary's masks of text fields, as DoAfterOpen gives them: for datasets whose
    // field order, titles, visibility and number formats are their own (a report's detail queries).
    void AplicarMascarasDoDicionario(db::Dataset &dataset) const;
    bool ExisteTabelaNoBanco(const TInfoTabelaDicionario *tabela);
    bool VerificarColunasDaTabela(const TInfoTabelaDicionario *tabela);
    bool VerificarColuna(TInfoCampoDicionario *campo, const QString &tabela, bool &existe);
    // Makes the data module's handlers the dataset's before- and after-open events.
    void LigarDataSet(db::Dataset &dataset);

    // Services.
    bool ExecutarSQL(const QString &sql, bool mostrarErro = false, db::Connection *conexao = nullptr);
    QDate ObterDataServidor();
    QDateTime ObterDataHoraServidor();
    QString ObterNomeOperador();
    QDate ObterProximoDiaUtil(const QDate &data);
    QDate ObterDiaUtilAnterior(const QDate &data);

    // Server version and login mode, read once.
    QString ObterVersaoServidor();
    // True when the server accepts logins bound to system users; somenteWindows when only those.
    bool ObterModoLogin(bool &somenteWindows);

    // Logins and database users; these need an administrator login.
    bool ConcederLoginWindows(const QString &login);
    // Creates a login with its own password: `senha`, or a new random one when empty.
    // Returns the password so the caller can hand it to the login's owner; it is never logged.
    QString CriarLogin(const QString &login, const QString &senha = {});
    // An administrator gives another login a new random password and gets it back to hand
    // over; raises what the server refuses.
    QString DefinirSenhaDoLogin(const QString &login);
    bool LoginExiste(const QString &login);
    bool UsuarioExisteNoBanco(const QString &nome, db::Connection &conexao);
    // The user is named by the part of the login after "\", in the company and the general database.
    void ConcederAcessoBanco(const QString &login);
    void RevogarAcessoBanco(const QString &login);
    // Changes the connected login's password; failures are shown, not raised.
    void AlterarSenha(const QString &antiga, const QString &nova);

    // The column's default as the server's catalogue gives it ("('N')"), empty when none.
    // Names are the program's own; anything but a plain name is refused (QuotarIdentificador).
    QString ObterValorPadraoColuna(const QString &tabela, const QString &coluna, db::Connection *conexao = nullptr);
    // Lets the operator edit a connection string; true when confirmed.
    bool SelecionarConexao(QString &conexao);

    // The options memo of table Opções, one row per identifier.
    void LerOpcoes(const QString &identificador, QStringList &lista);
    void GravarOpcoes(const QString &identificador, const QStringList &lista);

    QString UsuarioOperador, SenhaOperador, UsuarioAdmin, SenhaAdmin;

private:
    void AbrirConexao(db::Connection &c, bool geral, bool adm);
    void ConfigurarProcedimentosDoServidor();
    QString nomeOperador_;
    QString modoLogin_;
    QString versaoServidor_;
    bool modoLoginLido_ = false;
};

extern TModuloDados *ModuloDados;

// Values of the connection that outlive a failed attempt.
extern QString UsuarioConexao;
extern QString SenhaConexao;
extern QString UsuarioAdministrador;
extern QString SenhaAdministrador;
extern int ConexaoEmPreparo;
extern int TentativaDeConexao;
extern bool GeralIgualEmpresa;
extern bool ConectarAutomaticamente;
extern QString ConexaoInformada;
extern QString TituloOriginal;

int IniciarModuloDados(bool automatica, const QString &conexao);
void VerificarRevisoes(QString &mensagem, int &situacao);
int ContarDiasUteis(const QDate &inicio, const QDate &fim);
// The major version of the server (12 of "12.0.3"); 0 when it has no number before a ".".
int ObterVersaoPrincipalServidor();
// The workstation's Windows domain (USERDOMAIN), empty when none.
QString ObterDominioUsuario();

// The login dialog as the connection sees it (the window lives in a library above this one).
class IDialogoConexao {
public:
    virtual ~IDialogoConexao() = default;
    virtual void RestaurarMemorias() = 0;
    virtual void GravarMemorias() = 0;
    virtual bool Automatico() const = 0;     // "Fazer conexão automaticamente" ticked
    virtual bool Executar() = 0;             // modal; true on OK
    virtual QString Nome() const = 0;        // "Seu nome:"
    virtual QString Senha() const = 0;       // "Sua senha:"
    virtual QString ConexaoEscolhida() const = 0;
    virtual QString DatabaseConnect() const = 0;             // InfoPastaExe
    virtual void DefinirDatabaseConnect(const QString &c) = 0;
    virtual QString UltimoUsuario() const = 0;               // InfoRegistry
    virtual void DefinirUltimoUsuario(const QString &u) = 0;
};

// What higher libraries provide to the start-up.
struct GanchosDaConexao {
    std::function<std::unique_ptr<IDialogoConexao>()> criarDialogo;
    std::function<bool()> janelaPrincipalExiste;
    // The program's arguments after its name (tests replace them).
    std::function<QStringList()> argumentos;
    // Runs the database update on the administrator connection; reports its own failures.
    std::function<void(TModuloDados &, db::Connection &)> atualizarBanco;
    // After the data module connected, and before it closes its connections.
    std::function<void(TModuloDados &)> conectado;
    std::function<void(TModuloDados &)> desconectando;
};
GanchosDaConexao &GanchosConexao();

// Whether `login` is one of the server's administrators (sysadmin).
bool LoginAdministrador(const QString &login);
