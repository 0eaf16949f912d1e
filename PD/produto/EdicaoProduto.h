#pragma once
// "Produto: Edição": one product of REF with the details that hang on it, its tabs by type, the
// checks before a save, the product number and the code of a works input; "&Novo" may start
// from a copy of the product shown.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QTabWidget;
class TDBCaixaMarcacao;
class TDBChave;
class TDBEdicao;
class TDBListaDeValores;
class TDBMemo;
class TEdicaoTabelaEmGrid;
class TGradeEdicao;

class TEdicaoProduto : public TEdicaoBase {
    Q_OBJECT
public:
    // embutido above 0: that product is shown and kept (the key locked, only "OK" and
    // "Cancelar"), as the windows that open the register by name ask.
    explicit TEdicaoProduto(QWidget *dono = nullptr, int embutido = 0, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoProduto() override;

    // The details, in the order of pd::DetalhesDoProduto().
    db::Dataset qryBens{QStringLiteral("qryBens")};
    db::Dataset qryFornecedores{QStringLiteral("qryFornecedores")};
    db::Dataset qryEstloc{QStringLiteral("qryEstloc")};
    db::Dataset qryTxDepBem{QStringLiteral("qryTxDepBem")};
    db::Dataset qryRefx{QStringLiteral("qryRefx")};
    db::Dataset qryREFESP{QStringLiteral("qryREFESP")};
    db::Dataset qryComposicao{QStringLiteral("qryComposicao")};
    db::Dataset qryCorProd{QStringLiteral("qryCorProd")};
    db::Dataset qryExcecaoICMS{QStringLiteral("qryExcecaoICMS")};
    db::Dataset qryRefDecor{QStringLiteral("qryRefDecor")};
    db::Dataset qryISSRefMunicipio{QStringLiteral("qryISSRefMunicipio")};
    db::Dataset qryProdutosAcabados{QStringLiteral("qryProdutosAcabados")};
    db::Dataset qryProdutosAuxiliares{QStringLiteral("qryProdutosAuxiliares")};
    db::Dataset qryREFExcecoesCFOP{QStringLiteral("qryREFExcecoesCFOP")};
    db::DataSource dtsBens{&qryBens};
    // A detail by its dataset's name; null for another name.
    db::Dataset *Detalhe(const QString &nome);
    db::DataSource *FonteDoDetalhe(const QString &nome);

    // A tab by its caption, and whether it is shown.
    QWidget *Aba(const QString &legenda) const;
    bool AbaVisivel(const QString &legenda) const;

    QTabWidget *pgcProduto = nullptr;
    TDBChave *edtNumref = nullptr;
    TDBEdicao *edtCodref = nullptr, *edtIdent = nullptr, *edtTipref = nullptr, *edtUnidade = nullptr, *edtContaev = nullptr,
              *edtCategoriaDeCusto = nullptr, *edtFornecedor = nullptr, *edtReffor = nullptr, *edtValorserv = nullptr,
              *edtValtabext = nullptr, *edtUniaux = nullptr, *edtFatuniaux = nullptr, *edtCodipi = nullptr,
              *edtTipoItemEFDGenero = nullptr, *edtCTribNac = nullptr, *edtCTribMun = nullptr;
    TDBMemo *memDescricao = nullptr;
    TDBListaDeValores *cbxTipo = nullptr, *cbxAplicacao = nullptr, *cbxTipoItemEFD = nullptr, *cbxTipoInsumo = nullptr,
                      *cbxClassInsumo = nullptr;
    TDBCaixaMarcacao *chkInativo = nullptr, *chkPneu = nullptr, *chkCombustivel = nullptr, *chkEquipamento = nullptr,
                     *chkUsoEmOS = nullptr, *chkEntradaComoServico = nullptr;
    QCheckBox *chkRepetir = nullptr;
    QWidget *pnlFabricante = nullptr, *pnlPrecoCusto = nullptr;
    QLabel *lblAplicacao = nullptr, *lblCusto = nullptr;
    // One grid per detail, by its dataset's name.
    QHash<QString, TGradeEdicao *> Grades;

    // Read at construction: the system selected ('OB' and 'AO' are the works systems) and the
    // company parameters that shape the window.
    QString SistemaSelecionado;
    bool UsarComposicao = false, UsarEspecificacao = false, ICMSPorEstados = false, UsarCamposExtras = false;
    bool Embutido() const { return embutido_ > 0; }

    void AtualizarControles() override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    // "&Novo": a new product, or a copy of the one shown with "Repetir ..." ticked.
    void btnIncluirProdutoClick();
    void btnLocalizarProdutoClick();
    // The copy of a stored product into a new, unsaved record of this window.
    void CopiarProduto(int numref);

private:
    void CriarDetalhes();
    void CriarTela();
    void AbrirDetalhes();
    void LigarCampos(db::Dataset &d);
    QWidget *NovaAba(const QString &legenda, const char *nome);
    TGradeEdicao *GradeDoDetalhe(QWidget *pai, const QString &nome, const QStringList &colunas = {});
    void MostrarAba(const QString &legenda, bool visivel);
    QString TipoAtual() const;
    int embutido_ = 0;
    bool atualizando_ = false;
    TEdicaoTabelaEmGrid *localizacao_ = nullptr;
    QHash<QString, QWidget *> abas_;
    QHash<QString, db::DataSource *> fontes_;
    std::vector<std::unique_ptr<db::DataSource>> fontesProprias_;
};

namespace pd {
void AbrirEdicaoProduto(std::unique_ptr<TSolicitante> solicitante = {});
// The menu items and the window by name ("EdicaoProduto").
void RegistrarEdicaoProduto();
}
