#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QPushButton;
class TGradeEdicao;

// What sets the ICMS register apart from the IPI one: its table, captions and fields.
struct TDescricaoDadosAdicionais {
    QString Imposto;  // "ICMS" or "IPI"
    QString Tabela;
    QStringList ColunasDaLista;  // "column\twidth\ttitle"
    // (caption, column) of the edit window, in order; a caption without column heads a group.
    std::vector<std::pair<QString, QString>> Campos;
};
const TDescricaoDadosAdicionais &DescricaoDadosAdicionaisICMS();
const TDescricaoDadosAdicionais &DescricaoDadosAdicionaisIPI();

// One branch and period of the additional data; opened on the key of the list's row.
class TEdicaoDadosAdicionais : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoDadosAdicionais(const TDescricaoDadosAdicionais &descricao, QWidget *dono = nullptr,
                           std::unique_ptr<TSolicitante> solicitante = {});
    QWidget *Controle(const QString &coluna) const;
};

// The periods between two dates, with the windows that include and change them.
class TMontarDadosAdicionais : public TJanela {
    Q_OBJECT
public:
    TMontarDadosAdicionais(const TDescricaoDadosAdicionais &descricao, QWidget *dono = nullptr,
                           std::unique_ptr<TSolicitante> solicitante = {});

    void Pesquisar();
    void btnIncluirClick() { Editar(false); }
    void btnAlterarClick() { Editar(true); }

    QLineEdit *edtDataInicial = nullptr;
    QLineEdit *edtDataFinal = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnFechar = nullptr;
    TGradeEdicao *grdDados = nullptr;
    db::Dataset qryDados{QStringLiteral("qryDados")};
    db::DataSource dtsDados{&qryDados};

private:
    void Editar(bool alterar);
    const TDescricaoDadosAdicionais &descricao_;
};

void AbrirMontarDadosAdicionaisICMS(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirMontarDadosAdicionaisIPI(std::unique_ptr<TSolicitante> solicitante = {});
