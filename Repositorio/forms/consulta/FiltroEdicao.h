#pragma once
#include "platform/db/Dataset.h"
#include "platform/db/FieldType.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
class TCustomizacao;

// The filter dialog: one row per visible field of a dataset (and per extra "Tabela.Campo"),
// where the operator types the words of each field. It reads and writes the search text of
// MontarFiltroSQL ("label: words - description", one line per field) and never builds SQL
// from what was typed: its own lookups take the value as a parameter.
class TFiltroEdicao : public QDialog {
    Q_OBJECT
public:
    TFiltroEdicao(QWidget *dono, const QStringList *camposExtras, QString &filtro, db::Dataset &dataset);
    ~TFiltroEdicao() override;

    struct TPropriedadesDaLinha {
        QString TabelaRelacionada;
        QString ChaveEstrangeira;
        QString Titulo;
        db::FieldType TipoDado = db::FieldType::Unknown;
        QString DescEstrangeira;
    };

    QString ObterValorDoFiltro(const QString &rotulo) const;
    TPropriedadesDaLinha ObterPropriedadesDaLinha(int linha);
    QString ObterDescricaoDoValor(int linha, const QString &valor);
    QString ObterValoresAssumidos(int linha);

    // OK: the caller's text is rewritten from the rows.
    void Confirmar();
    void LimparFiltros();
    // F2 on the current row.
    void PesquisarCampo();

    int NumeroDeLinhas() const;
    QString Rotulo(int linha) const;
    QString Valor(int linha) const;
    void DefinirValor(int linha, const QString &valor);

    QString *FiltroEditado = nullptr;
    db::Dataset *DataSetFiltrado = nullptr;
    const QStringList *CamposExtras = nullptr;
    QStringList LinhasDoFiltro;
    QStringList ListaAuxiliar;
    TCustomizacao *Agregados = nullptr;

    QTableWidget *mtzFiltro = nullptr;
    QMenu *OpcoesEdicao = nullptr;
    QAction *PesquisarCampoAcao = nullptr;   // "PesquisarCampo"
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnLimpar = nullptr;
    db::Dataset PesquisaConsulta{QStringLiteral("PesquisaConsulta")};

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    int CamposVisiveis() const;
    db::Field *CampoVisivel(int indice) const;
    QString SqlDoDataSet() const;
    // The chart of accounts is read only in the plan in force.
    QString CondicaoDoPlano(const QString &tabela) const;
};

// The edit cycle of the read-only query windows: `filtro` in and out; the placeholder
// "Não há nenhum filtro definido" stands for no filter. True on OK. The extra fields
// ("Tabela.Campo") follow the dataset's rows.
bool EditarFiltro(QString &filtro, db::Dataset &dataset, const QStringList *camposExtras = nullptr);

// Registers the dialog with the lookup window's "Filtrar..." button.
void RegistrarFiltroEdicao();

inline const QString SemFiltroDefinido = QStringLiteral("Não há nenhum filtro definido");
