#pragma once
#include "platform/settings/FormStorage.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TRelatorioFrp;

// "Impressão de documentos em formato texto: Opções": destination, page size, raw printing,
// top margin and copies of one text-layout print, written into the report window on OK and
// kept per model.
class TParametrosFTO : public QDialog {
    Q_OBJECT
public:
    // Raises unless the owner is a FreeReport 2 report window.
    explicit TParametrosFTO(QObject *dono);
    ~TParametrosFTO() override;

    TRelatorioFrp *Relatorio;
    QGroupBox *rgpDestino;
    QRadioButton *rbtImpressora, *rbtTela, *rbtArquivo;
    QSpinBox *edtLinhas, *edtColunas, *edtColPag, *edtMargemSuperior, *edtVias;
    QLabel *lblVias;
    QCheckBox *cbxDireta;
    QGroupBox *rgpDireta;
    QLineEdit *edtStrIni;
    QCheckBox *cbxAvanco;
    QPushButton *btnFonte, *btnImpressora, *btnOk, *btnCancelar;
    // Under "Software\QVR\Geral"; the report window points the path at its model.
    settings::FormStorage Memoria;

    // The destination item: 0 Impressora, 1 Tela, 2 Arquivo; -1 none.
    int ItemDoDestino() const;
    void DefinirItemDoDestino(int item);
    // The job's destination codes (0 printer, 1 file, 2 screen) and the dialog's items.
    static int DestinoDoItem(int item);
    static int ItemDoDestinoFTO(int destino);

    void MemoriaRestorePlacement();
    void HabilitarControles();
    void btnFonteClick();
    void btnImpressoraClick();
    void btnOkClick();

protected:
    void showEvent(QShowEvent *evento) override;
};
