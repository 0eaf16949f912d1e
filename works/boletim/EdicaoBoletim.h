#pragma once
#include "Repositorio/forms/janela/Janela.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Boletim de fechamento: Edição": a bulletin's header, its production and, step by step, the
// consumption of its materials, labour, sundries and equipment. Mode 2 ("imc..." items) adds
// deletion. Every write goes through the bulletin rules of Boletim.h.
class TEdicaoBoletim : public TJanela {
    Q_OBJECT
public:
    TEdicaoBoletim(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int modo);

    int Modo = 1;
    int Etapa = 1;
    bool TemConsumo = false;

    QLineEdit *edtNumero = nullptr, *edtObra = nullptr;
    QComboBox *cbxObra = nullptr;
    QDateEdit *edtInicio = nullptr, *edtFinal = nullptr;
    QPushButton *btnSalvar = nullptr, *btnAnterior = nullptr, *btnProxima = nullptr, *btnNovo = nullptr, *btnLocalizar = nullptr,
                *btnExcluir = nullptr, *btnLimparConsumo = nullptr, *btnFechar = nullptr, *btnDistribuir = nullptr;
    QLabel *lblEtapa = nullptr;
    QStackedWidget *paginas = nullptr;
    QTableWidget *grdProducao = nullptr, *grdInsumos = nullptr, *grdDespesas = nullptr;

    // The bulletin shown, 0 while a new one is typed.
    int NumeroDoBoletim() const { return numero_; }
    int ObraDoBoletim() const;
    // The works' service-code mask as the code columns show it.
    QString MascaraDaObra() const;
    void Carregar(int numero);
    void Novo();
    void Salvar();
    void Excluir();
    void LimparConsumoDoBoletim();
    void MostrarEtapa(int etapa);
    void DefinirObra(int obra);
    // Opens the distribution of the input on the current line of steps 2 to 5.
    void DistribuirInsumo();
    void Ajustar();
    // Ctrl+Del on a production row: deleted after a question.
    void ExcluirProducaoAtual();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregarProducao();
    void recarregarProducao(bool paraLinhaLivre = false);
    void carregarInsumos();
    void carregarDespesas();
    void producaoAlterada(int linha, int coluna);
    int numero_ = 0;
    bool preenchendo_ = false;
};

// The bulletin editor that last opened a distribution.
extern QPointer<TEdicaoBoletim> EdicaoBoletim;

// Brings the open bulletin editor to the front, or opens one (mode 2 for the "imc..." items) with
// the works given when above 0.
void AbrirEdicaoBoletim(std::unique_ptr<TSolicitante> solicitante, const QString &item, int obra);

// Puts a stored service code under the works' mask ("XX.XX": "0102" shows "01.02").
QString CodigoNaMascara(const QString &codigo, const QString &mascara);
