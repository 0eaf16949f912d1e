#pragma once
// What the quote and order printouts share: the window with its "Reimpressão" box, the numbers
// a printing run collects and the offer, after a job that printed, to record them as printed.
#include "Repositorio/reports/RelatorioFrp.h"

#include <QList>

class QCheckBox;
namespace db {
class Dataset;
}

class TImpressaoDeDocumentos : public TRelatorioFrp {
    Q_OBJECT
public:
    QCheckBox *cbxReimpressao = nullptr;
    // The documents of the run, collected when it is not a reprint.
    QList<int> NumerosImpressos;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AntesDeImprimir() override;
    // Only after a job that printed: "Foram impressos <n> <documentos>. ..." and, on Yes, the
    // documents still waiting become "J" in one transaction.
    void AposImprimir(bool ok) override;

protected:
    struct TDocumentos {
        QString Tabela;    // the header table, as the statements name it
        QString Chave;     // its number column
        QString Plural;    // as the question names them
        QString Campos;    // the options' field list
    };
    TImpressaoDeDocumentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                           const QString &titulo, const TDocumentos &documentos);
    virtual TVisualizacaoDeRelatorio *CriarTelaDosDocumentos() = 0;
    // The run's main query, with its parameter SITIMP.
    virtual db::Dataset &Documentos() = 0;

private:
    TDocumentos documentos_;
};

namespace sales {
// The data form's company block (Empresa) and its shipped layout `leiaute`.
void PrepararLeiauteDoDocumento(TVisualizacaoDeRelatorio &tela, const QString &leiaute);
}
