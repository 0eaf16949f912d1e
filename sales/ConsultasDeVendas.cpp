#include "sales/ConsultasDeVendas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kPedidosDeVenda = QStringLiteral(
    "select * from (select p.*, c.NOMECAD as Nomecliente, l.DESCLOC as DESCLOC, o.DESCOPE as DESCOPE from PEDVENDA p\n"
    "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = p.CLIENTE\n"
    "left outer join LOCAL l on l.LOCAL = p.LOCAL\n"
    "left outer join OPERACAO o on o.OPERACAO = p.OPERACAO) x\n"
    "/*WHERE*/\n"
    "order by 1");

const QString kOrcamentos = QString::fromUtf8(
    "select * from (select q.NUMORC, q.CLIENTE, c.NOMECAD as Nomecliente, q.VENDEDOR, q.OPERACAO, q.LOCAL, q.DATAEMI, q.VALIDADE,\n"
    "q.VALORLCTO, q.TOTITENS, q.SITORC, q.OBSERVACOES from \"Orçamento\" q\n"
    "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = q.CLIENTE) x\n"
    "/*WHERE*/\n"
    "order by 1");

std::vector<TConsultaDeVenda::Aba> AbasDoPedido()
{
    return {
        {"tbsVendedores", QStringLiteral("Vendedores"),
         QString::fromUtf8("select v.Vendedor, c.NOMECAD as Nomecad, v.\"Participação\", v.\"Observação\" from PedVendaVnd v "
                           "left outer join TabelasQVR..CADASTRO c on c.NUMCAD = v.Vendedor where v.NUMPED = :NUMPED"),
         {QStringLiteral("Vendedor\t9\tVendedor"), QStringLiteral("Nomecad\t30\tNome"), QString::fromUtf8("Participação\t10\tParticipação"),
          QString::fromUtf8("Observação\t30\tObservação")},
         QString()},
        {"tbsVencimentos", QStringLiteral("Vencimentos"),
         QStringLiteral("select DATAVENC, VALOR from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC"),
         {QStringLiteral("DATAVENC\t10\tData"), QStringLiteral("VALOR\t12\tValor")}, QString()},
        {"tbsItens", QStringLiteral("Itens"),
         QStringLiteral("select i.NUMREF, r.Ident, i.COR, i.QTDE, i.VALORCUSTO, i.VALORVENDA, i.IPI, i.ENTREGA, i.COMPLEMENT from PEDVENDAIT i "
                        "left outer join REF r on r.NUMREF = i.NUMREF where i.NUMPED = :NUMPED order by i.Id_item"),
         {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("COR\t4\tCor"),
          QStringLiteral("QTDE\t10\tQtde"), QStringLiteral("VALORCUSTO\t12\tCusto unitário"),
          QStringLiteral("VALORVENDA\t12\tValor unitário"), QStringLiteral("IPI\t8\tIPI"), QStringLiteral("ENTREGA\t10\tEntrega"),
          QStringLiteral("COMPLEMENT\t30\tComplemento")},
         QString::fromUtf8("Não há itens para este documento")},
        {"tbsNotas", QString::fromUtf8("Notas de saída"),
         QStringLiteral("select i.NUMREF, r.Ident, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, d.TIPO from DOCRECIT i "
                        "inner join DOCREC d on d.NUMINT = i.NUMINT left outer join REF r on r.NUMREF = i.NUMREF "
                        "left outer join PEDVENDAIT pv on pv.Id_item = i.PedVendaIt "
                        "where :NUMPED in (i.PEDIDO, pv.NUMPED) order by i.NUMREF"),
         {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("NUMINT\t9\tInterno"),
          QStringLiteral("CODDOC\t6\tDocumento"), QStringLiteral("NUMDOC\t9\tNúmero"), QString::fromUtf8("SERDOC\t4\tSérie"),
          QString::fromUtf8("DATAEMI\t10\tEmissão"), QStringLiteral("TIPO\t10\tTipo")},
         QString::fromUtf8("Este pedido de venda não possui nota de saída relacionada.")},
    };
}

std::vector<TConsultaDeVenda::Aba> AbasDoOrcamento()
{
    return {
        {"tbsVencimentos", QStringLiteral("Vencimentos"),
         QString::fromUtf8("select DATAVENC, VALOR from \"OrçamentoVC\" where NUMORC = :NUMORC order by DATAVENC"),
         {QStringLiteral("DATAVENC\t10\tData"), QStringLiteral("VALOR\t12\tValor")}, QString()},
        {"tbsItens", QStringLiteral("Itens"),
         QString::fromUtf8("select i.NUMREF, r.Ident, i.COR, i.QTDE, i.VALORCUSTO, i.VALORVENDA, i.IPI, i.PRAZOENTREGA, i.COMPLEMENTO "
                           "from \"Orçamentoit\" i left outer join REF r on r.NUMREF = i.NUMREF where i.NUMORC = :NUMORC order by i.Id_item"),
         {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("COR\t4\tCor"),
          QStringLiteral("QTDE\t10\tQtde"), QStringLiteral("VALORCUSTO\t12\tCusto unitário"),
          QStringLiteral("VALORVENDA\t12\tValor unitário"), QStringLiteral("IPI\t8\tIPI"),
          QStringLiteral("PRAZOENTREGA\t10\tPrazo de entrega"), QStringLiteral("COMPLEMENTO\t30\tComplemento")},
         QString::fromUtf8("Não há itens para este documento")},
    };
}

}

TConsultaDeVenda::TConsultaDeVenda(QWidget *dono, const QString &nome, const QString &titulo, const QString &chave, const QString &sqlBase,
                                   const QStringList &colunas, const std::vector<Aba> &abas)
    : TConsultaTabela(dono, false), chave_(chave), sqlBase_(sqlBase), titulo_(titulo)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(820, 600);
    tblBase.setSql(sqlBase_);
    btnConfigurar->hide();
    grdBase->setUseDatasetFields(false);
    grdBase->setSelected(colunas);

    auto *detalhes = new QWidget(this);
    detalhes->setObjectName(QStringLiteral("pnlDocumentos"));
    ui::setAlign(detalhes, ui::Align::Bottom);
    ui::setHeight(detalhes, 260);
    ui::setTop(detalhes, ui::bounds(pnlInferior).top() - 260);
    auto *v = new QVBoxLayout(detalhes);
    v->setContentsMargins(0, 0, 0, 0);
    pgcDocumentos = new QTabWidget(detalhes);
    pgcDocumentos->setObjectName(QStringLiteral("pgcDocumentos"));
    v->addWidget(pgcDocumentos);
    auto *principal = new QWidget(pgcDocumentos);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    pgcDocumentos->addTab(principal, QStringLiteral("Principal"));
    for (const Aba &a : abas) {
        Detalhe d;
        d.Dados = std::make_unique<db::Dataset>(QString::fromLatin1(a.Nome).replace(QLatin1String("tbs"), QLatin1String("qry")));
        if (ModuloDados) {
            d.Dados->setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(*d.Dados);
        }
        d.Dados->setLockType(db::LockType::ReadOnly);
        d.Dados->setSql(a.Sql);
        d.Dados->setMasterSource(&dtsBase);
        d.Fonte = std::make_unique<db::DataSource>(d.Dados.get());
        auto *pagina = new QWidget(pgcDocumentos);
        pagina->setObjectName(QString::fromLatin1(a.Nome));
        auto *pilha = new QStackedLayout(pagina);
        d.Grade = new ui::DatasetGrid(pagina);
        d.Grade->setUseDatasetFields(false);
        d.Grade->setSelected(a.Colunas);
        d.Grade->setDataSource(d.Fonte.get());
        pilha->addWidget(d.Grade);
        if (!a.Vazio.isEmpty()) {
            d.Vazio = new QLabel(a.Vazio, pagina);
            d.Vazio->setAlignment(Qt::AlignCenter);
            pilha->addWidget(d.Vazio);
            // an empty detail hides its grid behind the label
            QLabel *vazio = d.Vazio;
            ui::DatasetGrid *grade = d.Grade;
            d.Dados->afterOpen.chain([pilha, vazio, grade](db::Dataset &x) { pilha->setCurrentWidget(x.isEmpty() ? static_cast<QWidget *>(vazio) : grade); });
        }
        pgcDocumentos->addTab(pagina, a.Titulo);
        Detalhes.push_back(std::move(d));
    }
    connect(pgcDocumentos, &QTabWidget::currentChanged, this, [this](int i) { MostrarAba(i); });
}

TConsultaDeVenda::~TConsultaDeVenda()
{
    for (Detalhe &d : Detalhes) {
        d.Grade->setDataSource(nullptr);
        d.Dados->setMasterSource(nullptr);
    }
}

void TConsultaDeVenda::MostrarAba(int indice)
{
    TAmpulheta ampulheta;
    // only the shown tab's data is open, following the document under the cursor
    for (int i = 0; i < int(Detalhes.size()); ++i) {
        db::Dataset &d = *Detalhes[size_t(i)].Dados;
        if (i + 1 == indice) {
            if (!d.isActive())
                d.open();
        } else if (d.isActive()) {
            d.close();
        }
    }
}

void TConsultaDeVenda::Preparar(int numero)
{
    numero_ = numero;
    Inicializar();
    pgcDocumentos->setCurrentIndex(0);
}

void TConsultaDeVenda::Inicializar()
{
    if (numero_ > 0) {
        // the number is bound, never written into the statement
        QString sql = sqlBase_;
        sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral(" WHERE (%1=:NUMERO) ").arg(chave_));
        tblBase.setSql(sql);
        tblBase.paramByName(QStringLiteral("NUMERO")).setValue(numero_);
        pnlSuperior->hide();
        grdBase->setFocus();
    }
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
    // the base names a lookup after its table; these keep their own captions
    setWindowTitle(titulo_);
    setMinimumSize(604, 365);
}

TPedVendaConsulta::TPedVendaConsulta(QWidget *dono)
    : TConsultaDeVenda(dono, QStringLiteral("PedVendaConsulta"), QStringLiteral("Pedido de venda"), QStringLiteral("NUMPED"), kPedidosDeVenda,
                       {QStringLiteral("NUMPED\t9\tNúmero"), QStringLiteral("CLIENTE\t9\tCliente"), QStringLiteral("Nomecliente\t30\tNome do cliente"),
                        QString::fromUtf8("DATAEMI\t10\tData de emissão"), QString::fromUtf8("PEDCLI\t12\tNº do pedido dado pelo cliente"),
                        QStringLiteral("Data baixa\t10\tData da baixa")},
                       AbasDoPedido())
{
}

TOrcamentoConsulta::TOrcamentoConsulta(QWidget *dono)
    : TConsultaDeVenda(dono, QStringLiteral("OrcamentoConsulta"), QString::fromUtf8("Orçamento"), QStringLiteral("NUMORC"), kOrcamentos,
                       {QStringLiteral("NUMORC\t9\tNúmero"), QStringLiteral("CLIENTE\t9\tCliente"), QStringLiteral("Nomecliente\t30\tNome do cliente"),
                        QString::fromUtf8("DATAEMI\t10\tData de emissão"), QStringLiteral("VALIDADE\t10\tValidade"),
                        QStringLiteral("VALORLCTO\t12\tValor")},
                       AbasDoOrcamento())
{
}

namespace sales {

void AbrirPedVendaConsulta()
{
    TAmpulheta ampulheta;
    auto *janela = new TPedVendaConsulta(ui::mainWindow());
    janela->Preparar(0);
    MostrarForm(janela);
}

void AbrirOrcamentoConsulta()
{
    TAmpulheta ampulheta;
    auto *janela = new TOrcamentoConsulta(ui::mainWindow());
    janela->Preparar(0);
    MostrarForm(janela);
}

void RegistrarConsultasDeVendas()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imcPedVendaConsulta, [](const TPedidoDoMenu &) { AbrirPedVendaConsulta(); }},
                                                     {itm::imcOrcamentoConsulta, [](const TPedidoDoMenu &) { AbrirOrcamentoConsulta(); }}});
}

}
