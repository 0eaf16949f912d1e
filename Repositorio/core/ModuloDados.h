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
    db::Dataset HelpLogins{QStringLiteral("HelpLogins")};
    db::Dataset HelpUser{QStringLiteral("HelpUser")};
    db::Dataset qryDataHora{QStringLiteral("qryDataHora")};
    db::Dataset ProximoDiaUtil{QStringLiteral("ProximoDiaUtil")};
    db::Dataset DiaUtilAnterior{QStringLiteral("DiaUtilAnterior")};
    db::Dataset Opcoes{QStringLiteral("Opcoes")};
    db::Dataset updPempresa{QStringLiteral("updPempresa")};

    void ConectarBanco(bool geral, bool adm);
    void LerUsuarioAdministrador();
    void CriarTabelaConfig();
    virtual void ReabrirParametrosEmpresa();

    // Dataset routing and field set-up.
    void DoBeforeOpen(db::Dataset &dataset);
    void DoAfterOpen(db::Dataset &dataset);
    void DoBeforeAdmOpen(db::Dataset &dataset);
    QString ObterNomeBanco(bool geral) const;
    void SubstituirTabelasQVR(QStringList &linhas) const;
    void AplicarMascaraCampo(db::Field &campo, const TInfoCampoDicionario *info) const;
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

    QString UsuarioOperador, SenhaOperador, UsuarioAdmin, SenhaAdmin;

private:
    void AbrirConexao(db::Connection &c, bool geral, bool adm);
    QString nomeOperador_;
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
    // The plan's mask field of the shared lookup module for "MASCPCONTA", or null.
    std::function<db::Field *(const QString &)> obterCampoMascaraDoPlanoAtual;
    // Runs the database update on the administrator connection; reports its own failures.
    std::function<void(TModuloDados &, db::Connection &)> atualizarBanco;
};
GanchosDaConexao &GanchosConexao();
