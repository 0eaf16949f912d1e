#pragma once
// "Importação de outro Banco de Dados": the window that runs an import in one of its four modes,
// and the progress window of a run with its table bar and its error list.
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "dbtools/importacao/Importacao.h"
#include "platform/db/Connection.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

class TImportacaoOutroBDEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoOutroBDEvolucao(QWidget *dono = nullptr);

    void AdicionarErro(const dbtools::TErroDaImportacao &erro);
    void PrepararTabela(int maximo);
    void AvancarTabela();
    void PrepararGeral(int maximo);
    void AvancarGeral();
    // "Imprimir os erros listados abaixo" prints the list under "Importação: Erros".
    void lblImprimirErrosClick();

    QProgressBar *pgbTabela = nullptr;
    QLabel *lblErros = nullptr;
    QLabel *lblImprimirErros = nullptr;
    QTreeWidget *lstErros = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int passoDaTabela_ = 1;
};

class TImportacaoOutroBancoDados : public TJanela {
    Q_OBJECT
public:
    explicit TImportacaoOutroBancoDados(QWidget *dono = nullptr);

    void AtualizarControles() override;
    void edtAliasEmpresaButtonClick();
    void edtAliasGeralButtonClick();
    void btnImportarClick();

    QLineEdit *edtAliasEmpresa = nullptr;
    QToolButton *btnAliasEmpresa = nullptr;
    QLabel *lblAliasGeral = nullptr;
    QLineEdit *edtAliasGeral = nullptr;
    QToolButton *btnAliasGeral = nullptr;
    QCheckBox *chbDos = nullptr;
    QCheckBox *chbAnsi = nullptr;
    QCheckBox *chbAcrescentar = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnCancelar = nullptr;
    // the transfer's origins, read only, open for one run
    db::Connection BancoEmpresaOrigem{QStringLiteral("BancoEmpresaOrigem")};
    db::Connection BancoGeralOrigem{QStringLiteral("BancoGeralOrigem")};

private:
    const dbtools::TModoDeImportacao &modo() const;
};

namespace dbtools {

void AbrirImportacaoOutroBancoDados();
void RegistrarImportacaoOutroBancoDados();

}
