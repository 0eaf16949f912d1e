#pragma once
#include "Repositorio/forms/controles/DBEdicao.h"

class TEdicaoBase;

// The code box of an editor whose key is a typed text: a new row takes the code as typed,
// and a code that already exists loads its record instead of becoming a second one. A
// stored row's code is read-only here, so saving never renames a key others refer to.
class TChaveDeTexto : public TDBEdicao {
    Q_OBJECT
public:
    // `tamanho` > 0 limits the box below the column's size.
    TChaveDeTexto(TEdicaoBase *janela, const QString &tabela, const QString &campo, int tamanho = 0);

    // Loads the record of the code in a new row, when one exists; true when it did.
    bool BuscarRegistroDoCodigo();

private:
    void Acompanhar();
    bool Existe(const QString &codigo) const;

    TEdicaoBase *janela_;
    QString tabela_;
    QString campo_;
    int tamanho_;
    bool acompanhando_ = false;
};
