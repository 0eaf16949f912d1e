#pragma once
// "Quitação automática": the date rule, the account and the bank document of an automatic
// settlement of the marked rows, run one transaction per row behind a progress window whose
// Cancel stops before the next row.
#include "Quitacao/Quitacao.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class TEdicaoContabilizacao;

class TJanelaQuitacaoAutomatica : public QDialog {
    Q_OBJECT
public:
    TJanelaQuitacaoAutomatica(QWidget *dono, std::vector<TChaveQuitacao> linhas, bool receber, bool lancamentoUnico);

    bool FalhouCriacao = false;
    std::vector<TChaveQuitacao> Linhas;
    bool Receber = false;
    bool LancamentoUnico = false;
    TParametrosDaQuitacao Parametros;
    QString AutorizadorContabil;

    QRadioButton *rdbNosVencimentos = nullptr;
    QRadioButton *rdbDiaUnico = nullptr;
    QLineEdit *edtDataQuitacao = nullptr;
    QCheckBox *chkContaDoDocumento = nullptr;
    QLineEdit *edtConta = nullptr;
    QLabel *lblCodigo = nullptr;
    QLineEdit *edtCodCheque = nullptr;
    QCheckBox *cbxHistoricoParcela = nullptr; // payables only
    QCheckBox *cbxContabilizar = nullptr;
    // The run's review of each row's entry, kept while accounting is integrated; not shown.
    TEdicaoContabilizacao *EdicaoContabilizacao = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    void AtualizarControles();
    void btnOKClick();
    TPedidoDeQuitacaoAutomatica Pedido() const;
    TResultadoAutomatico Executar();
    // The progress window's last phase line, and the closing report of a run.
    static QString Fase(const TResultadoAutomatico &r);
    QString Relatorio(const TResultadoAutomatico &r) const;

    // The progress window while a run goes; its Cancel stops the run before the next row.
    QProgressDialog *Evolucao = nullptr;

signals:
    // Before row `linha` (from 0) of `total`, once the progress window shows it; a Cancel
    // given now stops the run before that row.
    void Avancou(int linha, int total);
};
