#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBImage;
class TwwDBComboBox;
class TGradeEdicao;
class TComposicaoObra;

// "Orçamento de obra" / "Obra": the one window budgets and works are created, priced, approved,
// reversed, copied and deleted in. The operation decides which rows it lists and finds, which
// controls it shows and what its main button does; the mode 2 ("Manutenção") adds deletion.
class TEdicaoObra : public TJanela {
    Q_OBJECT
public:
    TEdicaoObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int modo, const QString &operacao);
    ~TEdicaoObra() override;

    int Modo = 1;
    QString Operacao;
    double BDIDaObra = 1;
    bool PermiteEditar = true;
    QString CodigoAnterior;
    bool InserirComoFilho = false;

    db::Dataset qryObra{QStringLiteral("qryObra")};
    db::DataSource dtsObra{&qryObra};
    db::Dataset qryServicosObra{QStringLiteral("qryServicosObra")};
    db::DataSource dtsServicosObra{&qryServicosObra};
    db::Dataset qryLocalizarObra{QStringLiteral("qryLocalizarObra")};
    db::Dataset qryServico{QStringLiteral("qryServico")};

    QLineEdit *edtNumero = nullptr;
    TDBEdicao *edtNome = nullptr, *edtData = nullptr, *edtBDI = nullptr, *edtLocal = nullptr, *edtCentroCusto = nullptr, *edtCliente = nullptr,
              *edtDataInicio = nullptr, *edtDuracao = nullptr, *edtPeriodicidade = nullptr;
    // the cost centre, client and branch by code beside their names, chosen from their lists
    TDBEdicao *edtFilial = nullptr;
    TDBEdicaoPesquisa *cbxCentroCusto = nullptr, *cbxCliente = nullptr, *cbxFilial = nullptr;
    TwwDBComboBox *cbxSetor = nullptr;
    TDBImage *imgLogotipo = nullptr;
    db::Dataset qryCentrosDeCusto{QStringLiteral("qryCentrosDeCusto")};
    db::Dataset qryClientes{QStringLiteral("qryClientes")};
    db::Dataset qryFiliais{QStringLiteral("qryFiliais")};
    // "Buscar...": a JPEG picture, kept as a bitmap in the works' logo.
    void BuscarLogotipo(const QString &arquivo);
    QLabel *lblBDI = nullptr;
    QPushButton *btnMascara = nullptr, *btnComposicao = nullptr, *btnLocalizar = nullptr, *btnSalvar = nullptr, *btnLimpar = nullptr, *btnExcluir = nullptr, *btnCopiar = nullptr,
                *btnCotacao = nullptr, *btnCustoImprodutivo = nullptr, *btnBuscarServicos = nullptr;
    QCheckBox *chkPermitirEditarBDI = nullptr, *chkBuscarEmOutra = nullptr;
    TGradeEdicao *grdServicos = nullptr;

    // The works shown, 0 while a new one is typed.
    int NumeroDaObra() const;
    void Carregar(int numero);
    int ObterNumeroObra();
    void Salvar();
    void Limpar();
    void AprovarOuEstornar();
    void Excluir();
    void CopiarOrcamento();
    void AtualizarBDIDaObra();
    void AplicarMascaraCodigo();
    void Ajustar();
    // The cost and price totals of the works, each to the cent.
    std::pair<double, double> Totais();
    void btnLocalizarClick();
    // the BDI label opens the works' BDI calculation
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // the composition of the current row, when it has one
    void VerComposicao();
    // The row's schedule window (a double click on its "Cronograma" column).
    void VerCronograma();
    // Leaving the grid: a new row is posted when it names a composition and dropped otherwise;
    // an edited row is posted.
    void SairDaGrade();
    // A click on the "Código" title: the rows by code, and the next click back in the order
    // they were typed; the title in the hint colour while by code.
    void AlternarOrdemPorCodigo();
    bool OrdenadoPorCodigo() const { return ordenadoPorCodigo_; }

protected:
    // The header being edited is posted and the grid left as it is on leaving it; an error
    // there is shown and does not keep the window open.
    void FormCloseQuery(bool &podeFechar) override;

private:
    QString filtroDoTipo() const;
    void prepararTela();
    void antesDeGravarLinha(db::Dataset &d);
    void aposGravarLinha(db::Dataset &d);
    void antesDeExcluirLinha(db::Dataset &d);
    void calcularLinha(db::Dataset &d);
    std::unique_ptr<TComposicaoObra> composicao_;
    bool composicaoPendente_ = false;
    bool ordenadoPorCodigo_ = false;
    // the quantity or row BDI as the operator entered its cell
    QVariant valorAnterior_;
    void celulaDeixada(const QModelIndex &atual, const QModelIndex &anterior);
    QString sqlDasLinhas() const;
    QWidget *pnlCentroCusto_ = nullptr, *pnlCliente_ = nullptr;
    // the datasets close as the window goes: nothing to adjust any more
    bool destruindo_ = false;
};

// "Máscara": the mask of the service codes of the editor's works, typed into its record; a
// changed mask rebuilds the code column's edit mask when the window closes.
void AbrirEdicaoObraMascara(TEdicaoObra *editor);

// The editor that the works' sub-windows act on; null while none is open.
extern QPointer<TEdicaoObra> EdicaoObra;

// "Aprovação" gives "Aprovacao": the operation as it enters the window's name.
QString ObterNomeOperacaoObra(const QString &operacao);
// Opens the editor for an operation; the mode is 2 for the registration menu's items (named
// "imc..."). One editor at a time: the same one comes to the front, another raises.
void AbrirEdicaoObra(std::unique_ptr<TSolicitante> solicitante, const QString &item, const QString &operacao);
// The number of the works in the first works editor open, 0 when none.
int ObterObraEmEdicao();
