#include "masterdata/locais/EdicaoCentroDeCustos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/Maiusculas_p.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMainWindow>

namespace {
constexpr int kTamanhoDoCodigoAlfanumerico = 10;
}

TEdicaoCentroDeCustos::TEdicaoCentroDeCustos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCentroDeCustos"));
    setWindowTitle(QStringLiteral("Centro de Custo: Edição"));

    auto edicao = [this](const QString &nome, const QString &campo) {        return new TDBEdicao(this, nome, &dtsTabelaEdicao, campo);
    };
    auto pesquisa = [this](const QString &nome, const QString &campo, db::Dataset TMDConsultas::*consulta, const QString &chave,
                           const QStringList &colunas, const QString &menuConsulta, const QString &menuEdicao, TDBEdicao *codigo) {
        auto *p = new TDBEdicaoPesquisa(this);
        p->setObjectName(nome);
        p->DefinirDataSource(&dtsTabelaEdicao);
        p->DefinirDataField(campo);
        p->LookupField = chave;
        p->Selected = colunas;
        p->CanBeBlank = true;
        p->DefinirLookupTable(MDConsultas ? &(MDConsultas->*consulta) : nullptr);
        codigo->DefinirLinkCombo(p);
        for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(codigo), static_cast<TControleComPesquisa *>(p)}) {
            c->MenuLookup = menuConsulta;
            c->MenuInsert = menuEdicao;
        }
        return p;
    };
    auto linha = [](QWidget *codigo, QWidget *lookup) {
        auto *l = new QHBoxLayout;
        codigo->setMaximumWidth(90);
        l->addWidget(codigo);
        l->addWidget(lookup, 1);
        return l;
    };

    auto *campos = new QFormLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"), kTamanhoDoCodigoAlfanumerico);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(110);
    campos->addRow(QStringLiteral("Código"), edtCodigo);
    edtDescricao = edicao(QStringLiteral("edtDescricao"), QStringLiteral("A09_DESCST"));
    campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    edtCodigoContabil = edicao(QStringLiteral("edtCodigoContabil"), QStringLiteral("CODCONT"));
    campos->addRow(QStringLiteral("Código Contábil"), edtCodigoContabil);
    chkInativo = new TDBCaixaMarcacao(QStringLiteral("Inativo"), this);
    chkInativo->setObjectName(QStringLiteral("chkInativo"));
    chkInativo->Ligar(&dtsTabelaEdicao, QStringLiteral("Inativo"));
    campos->addRow(QString(), chkInativo);

    edtResponsavel = edicao(QStringLiteral("edtResponsavel"), QStringLiteral("Responsável"));
    edtResponsavel->setValidator(new masterdata::TValidadorMaiusculas(edtResponsavel));
    cbxResponsavel = pesquisa(QStringLiteral("cbxResponsavel"), QStringLiteral("Responsável"), &TMDConsultas::qryCadastro,
                              QStringLiteral("Numcad"),
                              {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t8\tNúmero"),
                               QStringLiteral("cgccpf\t18\tCNPJ/CPF")},
                              QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao"), edtResponsavel);
    campos->addRow(QStringLiteral("Responsável"), linha(edtResponsavel, cbxResponsavel));

    edtBem = edicao(QStringLiteral("edtBem"), QStringLiteral("Bem"));
    cbxBem = pesquisa(QStringLiteral("cbxBem"), QStringLiteral("Bem"), &TMDConsultas::qryBens, QStringLiteral("Numbem"),
                      {QStringLiteral("DESRESBEM\t40\tDescrição"), QStringLiteral("Numbem\t8\tNúmero"),
                       QStringLiteral("Numref\t8\tProduto")},
                      QStringLiteral("imBensConsulta"), QStringLiteral("imBensEdicao"), edtBem);
    campos->addRow(QStringLiteral("Bem correspondente"), linha(edtBem, cbxBem));

    edtLocal = edicao(QStringLiteral("edtLocal"), QStringLiteral("LocalCC"));
    edtLocal->setValidator(new masterdata::TValidadorMaiusculas(edtLocal));
    cbxLocal = pesquisa(QStringLiteral("cbxLocal"), QStringLiteral("LocalCC"), &TMDConsultas::qryLocal, QStringLiteral("LOCAL"),
                        {QStringLiteral("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t4\tCódigo"),
                         QStringLiteral("FILIAL\t4\tFilial")},
                        QStringLiteral("TabelaLocalConsulta"), QStringLiteral("TabelaLocalEdicao"), edtLocal);
    const QString dicaDoLocal = QStringLiteral("Se o local for preenchido os lançamentos de entrada desse centro de custo só "
                                               "poderão ser feitos para este local");
    edtLocal->setToolTip(dicaDoLocal);
    cbxLocal->setToolTip(dicaDoLocal);
    campos->addRow(QStringLiteral("Local"), linha(edtLocal, cbxLocal));
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(520, 250);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from LCBA9"), QStringLiteral("where contacc=:CHAVE")});
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoCentroDeCustos::AntesDeGravarRegistro()
{
    if (TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).asString().contains(u'.'))
        throw EErro(QStringLiteral("Não é permitido digitar ponto no código do centro de custo"));
}

// The new row shown as the database holds it (its defaults included).
void TEdicaoCentroDeCustos::AposIncluir()
{
    const QString codigo = TabelaEdicao.fieldByName(QStringLiteral("CONTACC")).asString();
    TabelaEdicao.close();
    TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(codigo);
    TabelaEdicao.open();
}

void AbrirEdicaoCentroDeCustos(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoCentroDeCustos(ui::mainWindow(), std::move(solicitante)));
}
