#pragma once
// "Movimentação de pneu": confirms and writes one movement of a tyre. Nothing is written
// before OK; a failed write changes nothing and leaves the dialog open with what was typed.
#include <QDateTime>
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QPixmap>
#include <QVariant>

#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Placement.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QAction;

class TMovimentacaoPneu : public QDialog {
    Q_OBJECT
public:
    // 0 replacement of a mounted tyre, 1 mounting on a wheel position, 2 removal of a mounted
    // tyre to a situation, 3 a change of situation.
    enum TModo { Troca = 0, Montagem = 1, Remocao = 2, MudancaDeSituacao = 3 };

    explicit TMovimentacaoPneu(QWidget *dono = nullptr);
    // Tyre 0: the user types its code; destination tyre 0: none; vehicle 0: not a wheel position.
    void Preparar(int pneu, int pneuDestino, const QString &situacao, int veiculo, const QString &posicao, const QString &eixo);
    int Modo() const { return modo_; }
    void btnOKClick();
    void edtPneuExit();
    void edtPneu2Exit();
    void edtDataExit();

    QLineEdit *edtPneu = nullptr, *edtPneu2 = nullptr, *edtHistorico = nullptr;
    QDateEdit *edtData = nullptr;
    QDoubleSpinBox *edtMedidor = nullptr, *edtMedidor2 = nullptr, *edtSulco = nullptr, *edtSulco2 = nullptr;
    QComboBox *cbxBorracha = nullptr, *cbxDesenho = nullptr;
    QLabel *lblOrigem = nullptr, *lblDestino = nullptr, *lblLegendaMedidor = nullptr, *lblLegendaMedidor2 = nullptr,
           *shbEsquerda = nullptr, *lblRecapagem = nullptr;
    // the pictures of the two sides' situations (none for a wheel position)
    QLabel *imgOrigem = nullptr, *imgDestino = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

    // The tyre on each side as the dialog read it.
    struct TLado {
        int pneu = 0;
        QString codigo, situacao, posicao, eixo, descricao, legenda, unidade;
        int veiculo = 0;
        QVariant numped;
        // of the retreading order: its supplier and date, its service note and the tyre's size
        QString fornecedor, dimensao, nota;
        QDate remessa, entrega;
    };
    // The retreading memo of a tyre back from its order: order, retreader, dates, note, size.
    static QString DadosDaRecapagem(const TLado &lado);
    const TLado &Origem() const { return origem_; }

    // The rubber and pattern lists, open or closed, in "Opções" under the dialog's name.
    TOpcoesDosCampos Opcoes{QStringLiteral("MovimentacaoPneu")};
    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr, *opmEditarOpcoes = nullptr;
    void ppmOpcoesCampoPopup();
    void opmNaoPermitirMaisOpcoesClick();
    void opmEditarOpcoesClick();
    // A value typed outside the list: kept while the list is open, else the last one taken
    // comes back. True when kept.
    bool cbxNotInList(QComboBox *lista);

    // The dialog's size and position, kept with the form.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento{this, Memoria};

protected:
    void showEvent(QShowEvent *e) override;
    void done(int resultado) override;
    // FormKeyPress: Enter moves to the next control; a focused button takes it first and is pressed
    void keyPressEvent(QKeyEvent *e) override;

public:
    const TLado &Destino() const { return destino_; }

private:
    TLado Ler(const QString &condicao, const QVariant &valor) const;
    void AtualizarPaineis();
    void ConfigurarRetornoRecapagem();
    void CarregarListas();
    QPointer<QComboBox> alvoDasOpcoes_;
    std::shared_ptr<settings::RegistryStorage> registro_;
    double MedidorNaData(int veiculo, const QDateTime &data) const;

    TLado origem_, destino_;
    QString situacao_, posicao_, eixo_;
    int modo_ = MudancaDeSituacao;
};

// Opens the dialog modally for one movement; true when it closed with OK (the movement written).
// The picture of a tyre situation ("Estoque", "Conserto", "Recapagem", "Sucata", "Baixado") at
// `lado` pixels; null for any other situation.
QPixmap ImagemDaSituacaoPneu(const QString &situacao, int lado = 77);

bool AbrirMovimentacaoPneu(int pneu, int pneuDestino, const QString &situacao, int veiculo, const QString &posicao, const QString &eixo);
// Who opens the dialog: the board's tests and the operator answer it themselves.
void RegistrarAberturaDaMovimentacaoPneu(std::function<bool(TMovimentacaoPneu &)> exibir);
