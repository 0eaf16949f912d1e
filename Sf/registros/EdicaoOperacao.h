#pragma once
// The commercial operations register: the instalment rules, settlement and price adjustments a
// document, order or quote takes from its operation.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TChaveDeTexto;
class TDBCheckBox;
class TDBEdicao;
class TDBGrupoDeOpcoes;
class TwwDBComboBox;

namespace db {
class Field;
}

namespace sf {

// What the instalment options allow, by the record's values.
struct TelaDaOperacao {
    bool Priquit = false;     // "quitada": only while the first instalment is at sight
    bool Parciguais = false;  // "Todas as parcelas de mesmo valor"
    bool PercEntrada = false; // "% 1ª parcela:"
    bool Complemento = false; // the three tabs
};
TelaDaOperacao EstadoDaTelaDaOperacao(int parcelas, bool comEntrada, const QString &parciguais, const QString &modoctrl);

}

// The per-instalment terms of an operation, edited on the register's own record.
class TEdicaoOperacaoAvancado : public TJanela {
    Q_OBJECT
public:
    TEdicaoOperacaoAvancado(TEdicaoBase *registro, db::DataSource *fonte);

    TDBEdicao *edtDiasacerto = nullptr;
    TDBEdicao *edtPercacerto = nullptr;
    TDBEdicao *edtDocger = nullptr;
    QPushButton *btnOK = nullptr;
};

class TEdicaoOperacao : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoOperacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void AtualizarControles() override;
    void AjustarTela();
    void btnAvancadoClick();
    // Never called by a control: the defaults a new operation would keep for the next one.
    void edtOperacaoExit();

    TChaveDeTexto *edtOperacao = nullptr;
    TDBEdicao *edtDescope = nullptr;
    TDBCheckBox *chkInativa = nullptr;
    TDBCheckBox *edtModoctrl = nullptr;
    TDBCheckBox *cbxeVenda = nullptr;
    QTabWidget *pgcComplemento = nullptr;
    TDBEdicao *edtNoParcelas = nullptr;
    TDBEdicao *edtPercEntrada = nullptr;
    TDBCheckBox *chkComEntrada = nullptr;
    TDBCheckBox *chkPriquit = nullptr;
    TDBCheckBox *edtParciguais = nullptr;
    TDBGrupoDeOpcoes *rdgPeriodo = nullptr;
    TDBGrupoDeOpcoes *rdgDiaVencimento = nullptr;
    TDBEdicao *edtDocGer = nullptr;
    TwwDBComboBox *cbxDocGer = nullptr;
    QPushButton *btnAvancado = nullptr;
    TDBEdicao *edtBanco = nullptr;
    TwwDBComboBox *cbxBanco = nullptr;
    TDBEdicao *edtDocquit = nullptr;
    TwwDBComboBox *cbxDocquit = nullptr;
    TDBEdicao *edtAcrescimo = nullptr;
    TDBEdicao *edtDesconto = nullptr;
    QLabel *lblColuna = nullptr;
    TwwDBComboBox *edtColuna = nullptr;
    TEdicaoOperacaoAvancado *Avancado = nullptr;

    db::Dataset qryDoc{QStringLiteral("qryDoc")};
    db::Dataset qryBanco{QStringLiteral("qryBanco")};
    db::Dataset qryDocQuit{QStringLiteral("qryDocQuit")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};

protected:
    // The price addition takes one decimal up to 99.9 in this form, three up to 99.999 in the
    // finance system's.
    TEdicaoOperacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int casasDoAcrescimo);
    void AntesDeGravarRegistro() override;

private:
    void LigarCampos();
    void AjustarParcelaUnica();
    void AbrirListas();
    db::Field *numParcela_ = nullptr, *parciguais_ = nullptr, *modoctrl_ = nullptr;
};

// The form the main menu opens.
class TEdicaoOperacaoSF : public TEdicaoOperacao {
    Q_OBJECT
public:
    explicit TEdicaoOperacaoSF(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirEdicaoOperacao(std::unique_ptr<TSolicitante> solicitante = {});
