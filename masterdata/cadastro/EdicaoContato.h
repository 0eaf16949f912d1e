#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QPointer>

class QPushButton;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TEdicaoBase;

// "Contatos: Edição": the whole form of the current contact of a registration. It edits the
// row of the registration window's contacts dataset in place and saves nothing itself: the
// contact goes with the registration (a cancelled registration drops it).
//
// The registration window opens it on a double click of a contacts grid or the link "Ver mais
// informações do contato": EditarContato(*this, qryContatos, &qrySetor). The sector list is the
// window's own list of sectors (read again only when the window reloads it); a sector typed that
// is not in it is accepted as typed.
class TEdicaoContato : public TJanela {
    Q_OBJECT
public:
    // `setores`: one column `Setor` (the distinct sectors of CONTATOS); null: the form reads its own.
    TEdicaoContato(TEdicaoBase &cadastro, db::Dataset &contatos, db::Dataset *setores = nullptr);

    TDBEdicao *edtNome = nullptr;
    TDBEdicaoPesquisa *cbxSetorContato = nullptr;
    TDBEdicao *edtCargo = nullptr;
    TDBEdicao *edtLocalizacao = nullptr;
    TDBEdicao *edtEmail = nullptr;
    TDBEdicao *edtTelefone = nullptr;
    TDBEdicao *edtFax = nullptr;
    TDBEdicao *edtCelular = nullptr;
    TDBEdicao *edtLogradouro = nullptr;
    TDBEdicao *edtNumero = nullptr;
    TDBEdicao *edtComplemento = nullptr;
    TDBEdicao *edtBairro = nullptr;
    TDBEdicao *edtCidade = nullptr;
    TDBEdicao *edtEstado = nullptr;
    TDBEdicao *edtCEP = nullptr;
    TDBEdicao *edtPais = nullptr;
    TDBDataHora *edtDatnasc = nullptr;
    QPushButton *btnFechar = nullptr;

    db::DataSource dtsContatos;
    // the sector list read by the form itself when the window gave none
    db::Dataset qrySetor{QStringLiteral("qrySetor")};

    // "Fechar": what is typed goes into the contact row, and the form closes with OK.
    void btnFecharClick();
    void cbxSetorContatoNotInList(const QString &texto, bool &aceitar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Shows the contact form modally on the current row of `contatos` and frees it; the result of
// the form (OK after "Fechar").
int EditarContato(TEdicaoBase &cadastro, db::Dataset &contatos, db::Dataset *setores = nullptr);
