#pragma once
// "Vincular mapa com OS e ou  setor": a map made by hand charged to a maintenance service order
// and/or a requesting sector through the requisition its items come from, or a new one. The
// service order may be chosen, typed by its code, or entered here; the map service writes it all
// in one transaction.
#include "CM/mapas/MapaCotacao.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TVinculoMapaOS : public QDialog {
    Q_OBJECT
public:
    explicit TVinculoMapaOS(QWidget *dono = nullptr);

    QComboBox *cbxSetor = nullptr, *cbxOS = nullptr, *cbxEquipamento = nullptr, *cbxSubtipo = nullptr;
    QLineEdit *edtNumeroOS = nullptr, *edtDataSolicitacao = nullptr;
    QPlainTextEdit *edtHistorico = nullptr;
    QGroupBox *gbxOS = nullptr;
    QRadioButton *rbtPreventiva = nullptr, *rbtCorretiva = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    // Reads what the map is linked to; raises "Mapa N não encontrado" for a map without items.
    void Carregar(int mapa);
    int Requisicao() const { return requisicao_; }
    void btnOkClick();

private:
    void OSEscolhida();
    void MostrarOrdem(const std::optional<cm::TMapaCotacao::VinculoAtual> &ordem);
    bool SetorLivre() const;
    int mapa_ = 0, requisicao_ = 0;
    QVariant os_;  // the order shown, none for a new one
    bool mostrando_ = false;
};

// Opens the link of the map modally; an error of the loading or of the window is shown.
void AbrirVinculoMapaOS(int mapa);
