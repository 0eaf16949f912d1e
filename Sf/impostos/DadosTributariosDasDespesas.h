#pragma once
// "Dados tributários das Despesas Inclusas": the share of the included expenses (freight,
// insurance, other expenses) in the document's ICMS, ICMS-ST, DIFAL and IPI columns. The dialog
// edits a copy of the shares; when it closes, however it is closed, each document column takes
// the difference between the new share and the old one, once.
#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TEdicaoDocFinanceiro;

class TEdicaoDadosICMSeIPIDespesasInclusas : public QDialog {
    Q_OBJECT
public:
    TEdicaoDadosICMSeIPIDespesasInclusas(TEdicaoDocFinanceiro &editor, bool calculaIPI, bool receber);

    // The edit of a share's column, null when the dialog does not show it.
    QLineEdit *Edicao(const QString &coluna) const;
    QGroupBox *gbxICMS = nullptr, *gbxDifAliqDespInc = nullptr, *gbxICMSST = nullptr, *gbxIPI = nullptr;
    QCheckBox *chkDiferencaAliquota = nullptr;
    QPushButton *btnFechar = nullptr;

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    struct Parcela {
        QString Coluna;     // the share's column on the header
        QString Documento;  // the document column the share is part of; empty: edited in place
        QLineEdit *Edicao = nullptr;
        double Original = 0;
    };
    void Aplicar();
    TEdicaoDocFinanceiro &editor_;
    std::vector<Parcela> parcelas_;
    QString difalOriginal_;
    bool aplicado_ = false;
};
