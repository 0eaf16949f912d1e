#pragma once
// The axle layout of a vehicle as drag-and-drop targets and sources: per wheel position a label
// (an occupied position, carrying the tyre), a shape and its panel (an empty one). Each marker's
// hint holds lines name=value: "Posição", "Eixo", and after each load "Veículo", "Id Pneu" and
// "Cod. Pneu". A drag carries the tyre id and whether it came from a label or the tyre grid.
#include <QFrame>
#include <QLabel>
#include <QList>

#include <functional>

class QMimeData;
class QDrag;
class QPixmap;

// What a drag of a tyre carries: "rotulo" or "grade", then the tyre id.
extern const char *const kMimeDoPneu;
QMimeData *DadosDoArrasto(const QString &origem, int pneu);
// The tyre id of a drag from a label or the grid; 0 (and no origin) for anything else.
int PneuDoArrasto(const QMimeData *dados, QString *origem = nullptr);
// The drag cursor "PNEU": a tyre seen from the side, drawn once.
QPixmap CursorDoPneu();
// The drag of a tyre from `origem` ("rotulo" or "grade"), with the "PNEU" cursor for each action.
QDrag *ArrastoDePneu(QObject *dono, const QString &origem, int pneu);

class TPneuCnf;

class TRotuloPneu : public QLabel {
    Q_OBJECT
public:
    TRotuloPneu(TPneuCnf *frame, const QString &posicao, const QString &eixo, bool estepe);
    int Pneu() const;
    int esquerdaDoDesenho = 0;   // the design place, as the tag kept it

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void Realcar(bool dentro);
    TPneuCnf *frame_;
    QPoint inicio_;
    bool pressionado_ = false;
};

class TFormaPneu : public QFrame {
    Q_OBJECT
public:
    TFormaPneu(TPneuCnf *frame, const QString &posicao, bool estepe);
    QLabel *painel = nullptr;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void Realcar(bool dentro);
    TPneuCnf *frame_;
    bool estepe_;
    bool realcada_ = false;
};

class TPneuCnf : public QFrame {
    Q_OBJECT
public:
    TPneuCnf(QWidget *dono, int configuracao);
    int Configuracao() const { return configuracao_; }
    QLabel *imgCnf = nullptr;
    const QList<TRotuloPneu *> &Rotulos() const { return rotulos_; }
    TFormaPneu *LocalizarForma(const QString &codigo) const;
    QLabel *LocalizarPainel(const QString &codigo) const;
    TRotuloPneu *LocalizarRotulo(const QString &codigo) const;
    static void MostrarCodigoPneu(TRotuloPneu *rotulo, const QString &codigo);
    // The movement a drop or a double click asks for; after a confirmed one the host reloads.
    void MoverPneuParaPosicao(int pneu, const QString &dica);
    void MoverPneuParaPneu(int pneu, int pneuDestino);
    std::function<void()> aoMovimentar;

private:
    int configuracao_;
    QList<TRotuloPneu *> rotulos_;
    QList<TFormaPneu *> formas_;
};

// The frame of a layout (1 to 33), owned by `dono`; null for any other number.
TPneuCnf *CriarConfiguracaoPneu(QWidget *dono, int configuracao);
