#pragma once
// The lines of one result statement, edited in a grid; each row written as it is left.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QPushButton;
class TDBEdicao;
class TGradeEdicao;
class TwwDBComboBox;

class TDemonstrativoConfiguracao : public TJanela {
    Q_OBJECT
public:
    explicit TDemonstrativoConfiguracao(QWidget *dono = nullptr);
    ~TDemonstrativoConfiguracao() override;

    // Opens the lines of the title; a new line belongs to it.
    void Editar(const QString &titulo);
    const QString &Titulo() const { return titulo_; }

    TGradeEdicao *grdVariaveis = nullptr;
    TwwDBComboBox *edtTipo = nullptr;
    TwwDBComboBox *edtIndicador = nullptr;
    TDBEdicao *edtExpressao = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset qryDemonstrativo{QStringLiteral("qryDemonstrativo")};
    db::DataSource dtsDemonstrativo{&qryDemonstrativo};

    void btnFecharClick();

private:
    QString titulo_;
};

// "Nome do novo demonstrativo": the title a copy is made under.
class TNomeNovoDemonstrativo : public TJanela {
    Q_OBJECT
public:
    explicit TNomeNovoDemonstrativo(QWidget *dono = nullptr);
    QLineEdit *edtNovoNome = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
};
