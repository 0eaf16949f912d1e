#pragma once
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
struct TResultadoDaImportacaoDeServicos;
namespace db {
class Dataset;
}

// "Serviços para orçamento: Importação": format, folder and file mask, kept per user.
class TImportacaoServico : public QDialog {
    Q_OBJECT
public:
    explicit TImportacaoServico(QWidget *dono);
    ~TImportacaoServico() override;

    // The definition of the chosen format: the built-in text for the fixed one, else the stored
    // one (empty when none).
    QString Definicao() const;
    // "Editar": the stored definition of the format shown, in the text editor; saved when the
    // editor saves it.
    void EditarFormato();

    QComboBox *edtFormato = nullptr;
    QLabel *lblEditar = nullptr;
    QLineEdit *edtPasta = nullptr, *edtMascara = nullptr;
};

// "Importando serviços para orçamento": the run file by file with its bar and cancel button, then
// the summary, the lines and files that failed ("Ocorrência", "Arquivo", "Linha", "Código",
// "Serviço", "Unid.", "Quantidade") and "Imprimir" when there are any.
class TImportacaoServicosEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoServicosEvolucao(QWidget *dono = nullptr);
    // The run; returns how many services came in. With `linhas` (the works editor's rows) each
    // service is appended and posted there.
    int Importar(int obra, const QString &pasta, const QString &mascara, const QString &formato, const QString &definicao,
                 db::Dataset *linhas = nullptr);
    void lblImprimirClick();

    QTreeWidget *lstOcorrencias = nullptr;
    QLabel *lblImprimir = nullptr;

private:
    void MostrarResultado(const TResultadoDaImportacaoDeServicos &r);
};

// Runs the import into the works in its progress window, which stays with its summary and the
// lines that failed until the operator's "OK"; true when something was imported.
bool ImportarServicosDaObra(QWidget *dono, int obra, db::Dataset *linhas = nullptr);
