#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class TDBDataHora;
class TDBEdicao;
class TDBGrupoDeOpcoes;

// The header of a series of values kept by date (a currency, an index): code, description,
// closing date and periodicity, edited over the whole table on the general connection. When
// the window closes, the shared lookup of the series is read again so that other windows
// offer what was changed.
class TEdicaoMoedaBase : public TEdicaoBase {
    Q_OBJECT
public:
    struct TColunas {
        QString tabela, codigo, descricao, fechamento, periodicidade;
    };

    QLabel *lblCodigo = nullptr;
    TDBEdicao *edtCodigo = nullptr;
    QLabel *lblDescricao = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    QLabel *lblFechamento = nullptr;
    TDBDataHora *edtFechamento = nullptr;
    TDBGrupoDeOpcoes *rgpPeriodicidade = nullptr;

    void AtualizarControles() override;

protected:
    TEdicaoMoedaBase(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                     const QString &titulo, const TColunas &colunas);
    void FormClose(TAcaoFechamento &acao) override;
    // The shared lookup to read again; none while the lookup module does not exist.
    virtual db::Dataset *ConsultaCompartilhada() const = 0;
};
