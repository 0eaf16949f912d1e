#pragma once
// "Convênio: Edição": the sales agreements, each numbered, named and with the discount its
// customers get; an empty number is taken from the agreements' numbering when saved.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TDBChave;
class TDBEdicao;

class TEdicaoConvenio : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoConvenio(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtNumero = nullptr;
    TDBEdicao *edtNome = nullptr;
    TDBEdicao *edtObservacoes = nullptr;
    TDBEdicao *edtDesconto = nullptr;
};

namespace sales {
void AbrirEdicaoConvenio(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicaoConvenio();
}
