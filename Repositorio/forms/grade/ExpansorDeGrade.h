#pragma once
// A row's expand button on a grid: the row header of each row carries a small "+" box; a click
// opens the detail widget inside the list, under that row (the row grows by the detail's
// height), and a second click closes it. The detail always belongs to the grid's current row:
// moving to another row while open takes the detail with it, as its dataset follows the
// current record. Details nest: a detail grid may carry an expander of its own.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QHeaderView;
class QWidget;

namespace ui {
class DatasetGrid;
}

class TExpansorDeGrade : public QObject {
    Q_OBJECT
public:
    // `detalhe` is moved into the grid's list; `titulo` names the expander (its tooltip).
    TExpansorDeGrade(ui::DatasetGrid *grade, QWidget *detalhe, const QString &titulo);
    ~TExpansorDeGrade() override;

    // Raising from AntesDeExpandir or AntesDeRecolher keeps the detail as it was.
    std::function<void()> AntesDeExpandir, AposExpandir, AntesDeRecolher, AposRecolher;
    // The detail's size; by default the list's width less 32 and 150 pixels high.
    std::function<QSize()> Tamanho;

    ui::DatasetGrid *Grade() const { return grade_; }
    QWidget *Detalhe() const { return detalhe_; }
    QString Titulo() const { return titulo_; }
    bool Expandido() const { return linha_ >= 0; }
    int LinhaExpandida() const { return linha_; }

    // Opens the detail under `linha` (made the current row first); closes it; either.
    void Expandir(int linha);
    void Recolher();
    void Alternar(int linha);
    // Puts the detail back under its row with its size (after a resize, a scroll, a refresh).
    void Reposicionar();
    // The expand button of a row, in the coordinates of the row header's viewport.
    QRect RetanguloDoBotao(int linha) const;
    QHeaderView *Cabecalho() const;
    // The height of a row without its detail.
    int AlturaDaLinha() const;

private:
    void AjustarLinha(int linha, int altura);
    void SeguirLinhaAtual(int linha);

    ui::DatasetGrid *grade_;
    QPointer<QWidget> detalhe_;
    QString titulo_;
    int linha_ = -1;
    bool reposicionando_ = false;
};
