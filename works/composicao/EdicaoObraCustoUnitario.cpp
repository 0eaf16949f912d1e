#include "works/composicao/EdicaoObraCustoUnitario.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/procedures/Obras.h"
#include "works/encargos/CalculoMaoDeObra.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

void executar(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    db::Dataset d(QStringLiteral("qryComposicao"));
    d.setConnection(&c);
    d.setSql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.execSQL();
}

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}

TEdicaoObraCustoUnitario::TEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel) : QDialog(dono), Editavel(editavel), linha_(linha)
{
    setObjectName(QStringLiteral("EdicaoObraCustoUnitario"));
    setWindowTitle(QString::fromUtf8("CUSTO UNITÁRIO: Composição"));
    db::Connection *c = ModuloDados ? &ModuloDados->Empresa : nullptr;
    qryServico.setConnection(c);
    qryServico.setSql(QString::fromUtf8("select s.*, c.[Descrição] as Descricao, c.Unidade from [ServiçosObra] s "
                                        "left join [Serviço] c on c.[Número] = s.[Serviço] where s.Identificador = :Linha"));
    qryServico.paramByName(QStringLiteral("Linha")).setValue(linha);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblDescricao);
    const struct {
        Grupo *grupo;
        const char *tipo, *nome, *colunas;
    } grupos[] = {
        {&equipamentos, "Equipamento", "grdItensServicoObraEquipamentos",
         "Ident\t30\tA - Equipamento|Codref\t10\tCódigo|Qtde\t8\tQtde|FatorProdutivo\t6\tUtilização~Prod.|Valor\t10\tCusto Operacional~Prod.|"
         "CustoImprodutivo\t10\tCusto Operacional~Improd.|ValorTotal\t10\tCusto Horário"},
        {&maoDeObra, "Mão de obra", "grdItensServicoObraMaoDeObra", "Ident\t30\tB- Mão de Obra|Codref\t10\tCódigo|Qtde\t8\tQtde|Valor\t10\tSalário Hora|ValorTotal\t10\tCusto Horário"},
        {&materiais, "Material", "grdItensServicoObraMateriais",
         "Ident\t30\tE - Materiais|Codref\t10\tCódigo|Qtde\t8\tConsumo|Valor\t10\tP. Unitário (R$)|ValorTotal\t10\tC. Unitário (R$)"},
        {&diversos, "Diversos", "grdItensServicoObraDiversos",
         "Ident\t30\tF - Diversos|Codref\t10\tCódigo|Qtde\t8\tConsumo|Valor\t10\tP. Unitário (R$)|ValorTotal\t10\tC. Unitário (R$)"},
    };
    for (const auto &g : grupos) {
        db::Dataset &d = g.grupo->itens;
        d.setConnection(c);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select i.*, r.IDENT as Ident, r.CODREF as Codref, r.TipoInsumo from [ItensServiçoObra] i "
                                   "join REF r on r.NUMREF = i.Material where i.[Id_ServiçosObra] = :Linha and r.TipoInsumo = :Tipo "
                                   "order by i.Identificador"));
        d.paramByName(QStringLiteral("Linha")).setValue(linha);
        d.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(g.tipo));
        d.addField(QStringLiteral("ValorTotal"), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        d.onCalcFields.set([](db::Dataset &q) {
            const TItemDaComposicao item{q.fieldByName(QStringLiteral("TipoInsumo")).asString(), q.fieldByName(QStringLiteral("Qtde")).value().toDouble(),
                                         q.fieldByName(QStringLiteral("Valor")).value().toDouble(),
                                         q.fieldByName(QStringLiteral("FatorProdutivo")).value().toDouble(),
                                         q.fieldByName(QStringLiteral("CustoImprodutivo")).value().toDouble()};
            q.fieldByName(QStringLiteral("ValorTotal")).setValue(ValorTotalDoItem(item));
        });
        g.grupo->grade = new ui::DatasetGrid(this);
        g.grupo->grade->setObjectName(QString::fromLatin1(g.nome));
        g.grupo->grade->setSelected(QString::fromUtf8(g.colunas).split(u'|'));
        g.grupo->grade->setDataSource(&g.grupo->fonte);
        raiz->addWidget(g.grupo->grade, 1);
    }
    edtProducao = new QDoubleSpinBox(this);
    edtProducao->setObjectName(QStringLiteral("edtProducao"));
    edtProducao->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edtProducao->setDecimals(4);
    edtProducao->setRange(0, 999999999);
    edtProducao->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtProducao->setReadOnly(!editavel);
    auto *resumo = new QFormLayout;
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblAB = rotulo("lblAB");
    lblD = rotulo("lblD");
    lblDireto = rotulo("lblDireto");
    lblLDI = rotulo("lblLDI");
    lblPreco = rotulo("lblPreco");
    resumo->addRow(QString::fromUtf8("C - Produção da equipe"), edtProducao);
    resumo->addRow(QString::fromUtf8("Custo horário total ( A + B )"), lblAB);
    resumo->addRow(QString::fromUtf8("D - Custo horário da execução [ ( A + B ) / C ] = D"), lblD);
    resumo->addRow(QString::fromUtf8("Custo direto total = ( D + E + F )"), lblDireto);
    resumo->addRow(QString::fromUtf8("Lucro e despesas indiretas"), lblLDI);
    resumo->addRow(QString::fromUtf8("Preço unitário total"), lblPreco);
    raiz->addLayout(resumo);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    raiz->addWidget(fechar, 0, Qt::AlignRight);
    resize(860, 640);

    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(edtProducao, &QDoubleSpinBox::editingFinished, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtProducaoExit"), [this] { GravarProducao(); }));
    connect(maoDeObra.grade, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtValorMaoDeObraDropDown"), [this] { CalcularMaoDeObra(); }));
    connect(diversos.grade, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtValorDiversosDropDown"), [this] { AbrirServicoAuxiliar(); }));
    if (!c)
        return;
    qryServico.open();
    Auxiliar = !qryServico.fieldByName(QString::fromUtf8("Id_ItensServiçoObra")).value().isNull();
    lblDescricao->setText(qryServico.fieldByName(QStringLiteral("Descricao")).asString());
    edtProducao->setValue(qryServico.fieldByName(QString::fromUtf8("Produção")).value().toDouble());
    // an auxiliary composition enters its sundry item at cost: no LDI and no price of its own
    lblLDI->setVisible(!Auxiliar);
    lblPreco->setVisible(!Auxiliar);
    if (QWidget *r = resumo->labelForField(lblLDI))
        r->setVisible(!Auxiliar);
    if (QWidget *r = resumo->labelForField(lblPreco))
        r->setVisible(!Auxiliar);
    for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos})
        g->itens.open();
    Calcular();
}

void TEdicaoObraCustoUnitario::Calcular()
{
    Custo = LerCustoUnitario(*qryServico.connection(), linha_);
    lblAB->setText(dinheiro(Custo.A + Custo.B));
    lblD->setText(dinheiro(Custo.D));
    lblDireto->setText(dinheiro(Custo.CustoDireto()));
    lblLDI->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString((Custo.bdi - 1) * 100, 'f', 2) + QStringLiteral(" %   ") + dinheiro(Custo.ldi));
    lblPreco->setText(dinheiro(Custo.preco));
}

void TEdicaoObraCustoUnitario::GravarProducao()
{
    const double atual = qryServico.fieldByName(QString::fromUtf8("Produção")).value().toDouble();
    if (!Editavel || std::fabs(edtProducao->value() - atual) < 0.0000004)
        return;
    TAmpulheta ampulheta;
    executar(*qryServico.connection(), QString::fromUtf8("update [ServiçosObra] set [Produção] = :P where Identificador = :Linha"),
                                     {{QStringLiteral("P"), edtProducao->value()}, {QStringLiteral("Linha"), linha_}});
    qryServico.close();
    qryServico.open();
    Modificado = true;
    // the item an auxiliary row details carries its cost
    if (Auxiliar)
        executar(*qryServico.connection(),
            QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:Linha) where Identificador = :Item"),
            {{QStringLiteral("Linha"), linha_}, {QStringLiteral("Item"), qryServico.fieldByName(QString::fromUtf8("Id_ItensServiçoObra")).value()}});
    Calcular();
}

void TEdicaoObraCustoUnitario::AbrirServicoAuxiliar()
{
    if (diversos.itens.isEmpty())
        return;
    const QVariant item = diversos.itens.fieldByName(QStringLiteral("Identificador")).value();
    db::Dataset a(QStringLiteral("qryServicoAuxiliar"));
    a.setConnection(qryServico.connection());
    a.setLockType(db::LockType::ReadOnly);
    a.setSql(QString::fromUtf8("select Identificador from [ServiçosObra] where [Id_ItensServiçoObra] = :Item"));
    a.paramByName(QStringLiteral("Item")).setValue(item);
    a.open();
    if (a.isEmpty())
        throw EErro(QString::fromUtf8("Insumo não está vinculado a serviço auxiliar"));
    if (AbrirEdicaoObraCustoUnitario(this, a.field(0).value().toInt(), Editavel)) {
        Modificado = true;
        diversos.itens.close();
        diversos.itens.open();
        Calcular();
    }
}

void TEdicaoObraCustoUnitario::CalcularMaoDeObra()
{
    if (!Editavel || maoDeObra.itens.isEmpty())
        return;
    if (!AbrirEdicaoObraCustoUnitarioEncargosSociais(this, maoDeObra.itens.fieldByName(QStringLiteral("Identificador")).value().toInt()))
        return;
    Modificado = true;
    maoDeObra.itens.close();
    maoDeObra.itens.open();
    Calcular();
}

bool AbrirEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel)
{
    TEdicaoObraCustoUnitario janela(dono, linha, editavel);
    ui::runModal(&janela);
    return janela.Modificado;
}
