#pragma once
// The sales editors' amount edits where '%' turns the number typed into a percentage of the
// products: the editor's handler sees the key (and clears it to swallow it) and, optionally,
// the edit being left.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

namespace sales {

class FiltroDaTeclaPercentual : public QObject {
public:
    FiltroDaTeclaPercentual(QObject *dono, std::function<void(QObject *, QChar &)> tecla,
                            std::function<void(QObject *)> saida = {})
        : QObject(dono), tecla_(std::move(tecla)), saida_(std::move(saida))
    {
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusOut && saida_) {
            saida_(objeto);
            return false;
        }
        if (evento->type() != QEvent::KeyPress || !tecla_)
            return false;
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        if (texto.size() != 1)
            return false;
        QChar tecla = texto.front();
        tecla_(objeto, tecla);
        return tecla.isNull();
    }

private:
    std::function<void(QObject *, QChar &)> tecla_;
    std::function<void(QObject *)> saida_;
};

} // namespace sales
