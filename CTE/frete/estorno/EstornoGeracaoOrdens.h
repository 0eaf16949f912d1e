#pragma once
// "Estorno da geração de conhecimento de transporte" and its twin "Estorno da geração de nota
// fiscal de serviço": the document typed by its internal number, found only while it carries
// loading orders of its kind; "Estornar" frees the orders and deletes the document in one
// transaction. The twins' differences are a table.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QPushButton;

namespace frete {

struct TipoDoEstorno {
    const char *Titulo;
    const char *Tabela;        // the orders' table
    const char *ColunaPessoa;  // the person the window shows: the sender, or the invoiced client
    const char *RotuloPessoa;
    const char *Grupo;
};
const TipoDoEstorno &EstornoDeConhecimento();
const TipoDoEstorno &EstornoDeNotaDeServico();

// The code without trailing blanks, a blank, the number right-aligned in ten places, ten
// blanks and the series without trailing blanks; leading blanks removed, missing parts empty.
QString TextoDoDocumento(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc);

}

class TEstornoGeracaoOrdens : public TJanela {
    Q_OBJECT
public:
    TEstornoGeracaoOrdens(const frete::TipoDoEstorno &tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const frete::TipoDoEstorno &Tipo;
    db::Dataset qryCT{QStringLiteral("qryCT")};
    QLineEdit *edtNumint = nullptr, *edtDocumento = nullptr, *edtPessoa = nullptr, *edtNomePessoa = nullptr, *edtValor = nullptr;
    QPushButton *btnEstornar = nullptr;

    void edtNumintChange();
    void btnEstornarClick();
};

namespace frete {
void AbrirEstornoGeracaoCT(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEstornoGeracaoNFS(std::unique_ptr<TSolicitante> solicitante = {});
}
