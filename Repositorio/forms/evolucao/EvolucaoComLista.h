#pragma once
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QStringList>
#include <optional>

class QTreeWidget;

// The progress window of the runs that report many findings without stopping: the
// occurrences are listed as they come, and once the run has ended well the operator can
// print the list or send it to the help desk.
class TEvolucaoComLista : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoComLista(QWidget *dono = nullptr);

    // The first occurrence takes the place of "Nenhuma ocorrência encontrada"; each entry of
    // `subitens` fills the next column.
    void AdicionarOcorrencia(const QString &texto, const std::optional<QStringList> &subitens = std::nullopt);
    bool Acumulando() const { return acumulando_; }
    void Terminar(bool sucesso) override;

    // The support file: the occurrences as a block each, with the diagnostic information.
    QStringList ObterInformacoesTecnicas();

    // Prints the list under TituloDaImpressao, else under the window's caption (the report
    // engine raises until it exists).
    void lblImprimirListaClick();
    QString TituloDaImpressao;
    // Writes the support file into a folder of its own in the user's private temporary
    // folder, opens the support ticket naming it, and removes both once the ticket window
    // is closed, also when something failed.
    void URLdaQVRClick();

    QLabel *lblImprimirLista = nullptr;
    QTreeWidget *lstOcorrencias = nullptr;
    QLabel *lblDuvidas = nullptr;
    QLabel *URLdaQVR = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acumulando_ = false;
};
