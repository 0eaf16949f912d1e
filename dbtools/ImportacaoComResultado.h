#pragma once
// The progress windows of the imports that list the outcome of each item they brought in: a
// list of result lines and a link that prints it, open after the run until the operator closes
// them. The payables text file and the quotation maps differ only in the texts of this table.
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"

#include <vector>

struct TColunaDoResultado {
    const char *Titulo;
    int Largura;   // 0: as the list makes it
    bool ADireita = false;
};

struct TModeloDoResultado {
    const char *Nome;          // the window's object name
    const char *Titulo;        // its caption
    const char *Imprimir;      // the print link's own caption
    const char *Relatorio;     // the printed list's title
    std::vector<TColunaDoResultado> Colunas;
};

enum class EImportacaoComResultado { Lancamentos, MapaDeCotacao };
const std::vector<TModeloDoResultado> &ModelosDoResultado();

class TImportacaoComResultado : public TEvolucaoComLista {
    Q_OBJECT
public:
    TImportacaoComResultado(EImportacaoComResultado modelo, QWidget *dono = nullptr);

    const TModeloDoResultado &Modelo() const { return modelo_; }
    // One result line: its message first, then the other columns.
    void AdicionarLinha(const QStringList &linha);
    // The run's end: the bar full unless cancelled, "Importação concluída" or "Importação
    // cancelada", the link saying when not all was done, shown whatever the outcome, and "OK".
    void Concluir(bool erros);

    QLabel *lblErros = nullptr;          // "Registros importados:"
    QLabel *lblImprimirInfo = nullptr;   // the list's print link
    QTreeWidget *lstInfo = nullptr;

private:
    const TModeloDoResultado &modelo_;
};
