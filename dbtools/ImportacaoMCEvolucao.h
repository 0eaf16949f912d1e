#pragma once
#include "dbtools/ImportacaoComResultado.h"

// The progress window of the quotation-map import: every map and item written is a row of
// its list, the error of a failed run the first column of its own row.
class TImportacaoMCEvolucao : public TImportacaoComResultado {
    Q_OBJECT
public:
    explicit TImportacaoMCEvolucao(QWidget *dono = nullptr);

    static QStringList Colunas();
    // The rows written so far, shown beside "Registros importados:".
    void ContarRegistro();
    int Registros() const { return registros_; }
    // The maximum and step of the bar, then one step per record read.
    void PrepararBarra(int maximo, int passo);
    void AvancarBarra();

    QLabel *lblRegistros = nullptr;

private:
    int registros_ = 0;
};
