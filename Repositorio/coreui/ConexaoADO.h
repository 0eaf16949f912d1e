#pragma once
#include "Repositorio/core/ModuloDados.h"
#include "platform/settings/FormStorage.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: a named connection, the login name and password, and the automatic
// connection at the next start. It opens no connection itself.
class TConexaoADO : public QDialog, public IDialogoConexao {
    Q_OBJECT
public:
    explicit TConexaoADO(QWidget *dono = nullptr);
    ~TConexaoADO() override;

    // name=connection string, most recently used first.
    QStringList Bancos;
    QStringList InfoPastaExe;  // DatabaseConnect=<last connection string>
    QStringList InfoRegistry;  // UltimoUsuario=<last login name>

    // The connection settings file and the registry.
    settings::FormStorage MemoriaPastaExe;
    settings::FormStorage MemoriaRegistry;

    QLabel *lblBanco = nullptr;
    QComboBox *cbxBanco = nullptr;
    QCheckBox *chkAutomatico = nullptr;
    QLabel *lblNome = nullptr;
    QLineEdit *edtNome = nullptr;
    QLabel *lblSenha = nullptr;
    QLineEdit *edtSenha = nullptr;
    QLabel *lblCapsLock = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnConfigurar = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
    bool Automatico() const override;
    bool Executar() override;
    QString Nome() const override;
    QString Senha() const override;
    QString ConexaoEscolhida() const override { return conexaoEscolhida_; }
    QString DatabaseConnect() const override;
    void DefinirDatabaseConnect(const QString &c) override;
    QString UltimoUsuario() const override;
    void DefinirUltimoUsuario(const QString &u) override;

    // The index in Bancos of the entry named `nome`, compared without regard to case; -1 when none.
    int IndiceDoBanco(const QString &nome) const;

    void btnConfigurarClick();
    void btnOKClick();
    void btnCancelarClick();

    static constexpr int MaximoDeBancos = 30;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    void AjustarAosTextos();
    void MemoriaPastaExeRestorePlacement();
    void MemoriaRegistryRestorePlacement();
    void PreencherCombo();
    void AtualizarCapsLock();

    QString conexaoEscolhida_;
    int bancosRestaurados_ = 0;
};
