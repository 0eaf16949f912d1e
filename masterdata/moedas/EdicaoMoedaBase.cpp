#include "masterdata/moedas/EdicaoMoedaBase.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "masterdata/DBGrupoDeOpcoes.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TEdicaoMoedaBase::TEdicaoMoedaBase(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                   const QString &titulo, const TColunas &colunas)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);

    auto *campos = new QFormLayout;
    auto rotulo = [this](QLabel *&l, const char *objeto, const QString &texto) {
        l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(objeto));
    };
    auto edicao = [this](TDBEdicao *&e, const char *objeto, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(objeto), &dtsTabelaEdicao, campo);
    };
    rotulo(lblCodigo, "lblCodigo", QStringLiteral("Código"));
    edicao(edtCodigo, "edtCodigo", colunas.codigo);
    rotulo(lblDescricao, "lblDescricao", QStringLiteral("Descrição"));
    edicao(edtDescricao, "edtDescricao", colunas.descricao);
    rotulo(lblFechamento, "lblFechamento", QStringLiteral("Data fechamento"));
    edtFechamento = new TDBDataHora(this);
    edtFechamento->setObjectName(QStringLiteral("edtFechamento"));
    edtFechamento->DefinirDataSource(&dtsTabelaEdicao);
    edtFechamento->DefinirDataField(colunas.fechamento);
    edtFechamento->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    rgpPeriodicidade = new TDBGrupoDeOpcoes(QStringLiteral("Periodicidade"), this);
    rgpPeriodicidade->setObjectName(QStringLiteral("rgpPeriodicidade"));
    rgpPeriodicidade->AdicionarOpcao(QStringLiteral("Diária"), QStringLiteral("D"))->setObjectName(QStringLiteral("rbtDiaria"));
    rgpPeriodicidade->AdicionarOpcao(QStringLiteral("Mensal"), QStringLiteral("M"))->setObjectName(QStringLiteral("rbtMensal"));
    rgpPeriodicidade->DefinirDataSource(&dtsTabelaEdicao);
    rgpPeriodicidade->DefinirDataField(colunas.periodicidade);
    connect(rgpPeriodicidade, &TDBGrupoDeOpcoes::alterado, this,
            Protegido(this, QStringLiteral("TEdicaoMoedaBase::rgpPeriodicidadeClick"), [this] { AtualizarControles(); }));
    campos->addRow(lblCodigo, edtCodigo);
    campos->addRow(lblDescricao, edtDescricao);
    campos->addRow(lblFechamento, edtFechamento);
    campos->addRow(rgpPeriodicidade);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(420, 230);
    btnCancelar->hide();

    TabelaEdicao.setSql(QStringLiteral("select * from ") + colunas.tabela);
    edtCodigo->Loaded();
    edtDescricao->Loaded();
    edtFechamento->Loaded();
    // routed by the dictionary first, then kept on the general connection
    TabelaEdicao.beforeOpen.chain([](db::Dataset &d) {
        if (ModuloDados)
            d.setConnection(&ModuloDados->Geral);
    });
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoMoedaBase::FormClose(TAcaoFechamento &acao)
{
    TEdicaoBase::FormClose(acao);
    if (db::Dataset *consulta = ConsultaCompartilhada())
        ExecutarProtegido(this, QStringLiteral("TEdicaoMoedaBase::FormClose"), [consulta] {
            consulta->close();
            consulta->open();
        });
}

void TEdicaoMoedaBase::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    // the values stored under a code stay with it: only a new record takes one
    if (edtCodigo && TabelaEdicao.isActive())
        edtCodigo->DefinirSomenteLeitura(TabelaEdicao.state() != db::DatasetState::Insert);
}
