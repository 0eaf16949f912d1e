#pragma once
#include "Repositorio/forms/janela/Janela.h"

class QLabel;
class QPushButton;
class QSpinBox;

// Go-to-page box of the text report preview: the preview sets the maximum to its page
// count and the value to the current page, shows the box and, on OK, goes to the page typed.
class TIrPara : public TJanela {
    Q_OBJECT
public:
    explicit TIrPara(QWidget *dono = nullptr);

    QLabel *Label1 = nullptr;
    QSpinBox *edtPagina = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
