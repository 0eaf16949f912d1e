#pragma once
// The DIRF's option windows: "Dirf 2013 - Geração" (with the check of the suppliers' withholding
// codes), "Dirf 2011 - Geração" and "Arquivo - Dirf - Geração" up to 2010, the list of the
// suppliers without a code, and the open functions of the menu.
#include "fiscal/dirf/ArquivoDirf.h"
#include "fiscal/dirf/ArquivoDirfAte2010.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TSolicitante;

namespace fiscal::dirf {

// A registration's number typed, or chosen by its name from the list beside it.
struct TCampoDeCadastro {
    QLineEdit *Codigo = nullptr;
    QComboBox *Nome = nullptr;
};

// "Dirf 2013 - Geração" and, for the generation of 2011 and 2012, "Dirf 2011 - Geração".
class TDirf2013 : public TJanela {
    Q_OBJECT
public:
    TDirf2013(QWidget *dono, TGeracaoDirf geracao, std::unique_ptr<TSolicitante> solicitante = {});

    // The options as typed; the minimum that is not a number raises.
    TOpcoesDaDirf Opcoes() const;
    QString Arquivo() const;
    // "Verificar": the suppliers of the period without a code, listed; none enables "Gerar".
    void Verificar();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QSpinBox *edtAnoBase = nullptr;
    QCheckBox *cbxConsolidar = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QCheckBox *cbxRetificadora = nullptr;
    QLineEdit *edtRecibo = nullptr;
    TCampoDeCadastro Socio, Responsavel;
    // hidden, and no part of the generation: "0" ("Todos os Cadastro") when left empty
    TCampoDeCadastro Beneficiario;
    QCheckBox *chkSocio = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QLineEdit *edtValorBase = nullptr;
    QPushButton *btnVerificar = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

private:
    TGeracaoDirf geracao_;
    void AtualizarFilial();
    void Gerar();
};

// "Fornecedores da DIRF sem código de retenção".
class TMostraFornecedoresSemCodigoDeRetencao : public TJanela {
    Q_OBJECT
public:
    TMostraFornecedoresSemCodigoDeRetencao(QWidget *dono, const std::vector<std::pair<qint64, QString>> &fornecedores);
    QTreeWidget *grdFornecedores = nullptr;
};

// "Arquivo - Dirf - Geração": the base years up to 2010.
class TArquivoDirfGeracao : public TJanela {
    Q_OBJECT
public:
    explicit TArquivoDirfGeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesDaDirf2010 Opcoes() const;
    QString Arquivo() const;

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QSpinBox *edtAnoBase = nullptr;
    QCheckBox *cbxConsolidar = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    TCampoDeCadastro Beneficiario, Responsavel;
    QLineEdit *edtNomedoArquivo = nullptr;
    QLineEdit *edtValorBase = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void RestaurarMemorias() override;

private:
    void AtualizarFilial();
    void Gerar();
};

// The minimum annual value typed ("1.000,00", "1000.00" or empty for 0); raises when not a number.
double ValorMinimoDigitado(const QString &texto);

// The menu's open functions: the window modally, then the file and its message.
void AbrirDirf2013(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDirf2011(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirArquivoDirfGeracao(std::unique_ptr<TSolicitante> solicitante = {});

}
