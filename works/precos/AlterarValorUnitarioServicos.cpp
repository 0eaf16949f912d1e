#include "works/precos/AlterarValorUnitarioServicos.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/composicao/ComposicaoObra.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TAlterarValorUnitarioServicos::TAlterarValorUnitarioServicos(QWidget *dono, int insumo, int obra) : QDialog(dono)
{
    setObjectName(QStringLiteral("AlterarValorUnitarioServicos"));
    auto *raiz = new QVBoxLayout(this);
    grdServicos = new QTableWidget(0, 7, this);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    grdServicos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdServicos->setHorizontalHeaderLabels({QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unid."), QStringLiteral("Qtde"),
                                            QStringLiteral("Auxiliar"), QStringLiteral("Insumo~Qtde"), QStringLiteral("Insumo~Valor unit.")});
    grdServicos->horizontalHeader()->setSectionResizeMode(Descricao, QHeaderView::Stretch);
    raiz->addWidget(grdServicos);
    resize(820, 380);
    if (!ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    {
        db::Dataset r(QStringLiteral("qryInsumoDaParticipacao"));
        r.setLockType(db::LockType::ReadOnly);
        r.setConnection(&c);
        r.setSql(QStringLiteral("select IDENT, Unidade from REF where NUMREF = :P0"));
        r.paramByName(QStringLiteral("P0")).setValue(insumo);
        r.open();
        setWindowTitle(QString::fromUtf8("Participação do insumo ") + (r.eof() ? QString() : r.field(0).asString().trimmed()) + QStringLiteral(" em ")
                       + (r.eof() ? QString() : r.field(1).asString().trimmed()));
    }
    db::Dataset q(QStringLiteral("qryParticipacao"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&c);
    q.setSql(QString::fromUtf8("select i.Identificador, i.[Id_ServiçosObra] as Linha, i.Qtde, i.Valor, dbo.ObterServicoPrincipal(i.[Id_ServiçosObra]) as Principal "
                               "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                               "where s.Obra = :P0 and i.Material = :P1"));
    q.paramByName(QStringLiteral("P0")).setValue(obra);
    q.paramByName(QStringLiteral("P1")).setValue(insumo);
    q.open();
    struct Linha {
        QString codigo;
        int item, linha, principal;
        double qtde, valor;
    };
    std::vector<Linha> linhas;
    for (; !q.eof(); q.next())
        linhas.push_back({QString(), q.field(0).value().toInt(), q.field(1).value().toInt(), q.field(4).value().toInt(), q.field(2).value().toDouble(),
                          q.field(3).value().toDouble()});
    QString mascara;
    {
        db::Dataset m(QStringLiteral("qryMascaraDaParticipacao"));
        m.setLockType(db::LockType::ReadOnly);
        m.setConnection(&c);
        m.setSql(QString::fromUtf8("select Mascara from Obra where [Número] = :P0"));
        m.paramByName(QStringLiteral("P0")).setValue(obra);
        m.open();
        mascara = m.eof() ? QString() : m.field(0).asString().trimmed();
    }
    struct Principal {
        QString codigo, descricao, unidade;
        double qtde = 0;
    };
    const auto principal = [&](int id) {
        db::Dataset p(QStringLiteral("qryPrincipalDaParticipacao"));
        p.setLockType(db::LockType::ReadOnly);
        p.setConnection(&c);
        p.setSql(QString::fromUtf8("select s.[Código], coalesce(v.[Descrição], s.Titulo), v.Unidade, s.Qtde from [ServiçosObra] s "
                                   "left join [Serviço] v on v.[Número] = s.[Serviço] where s.Identificador = :P0"));
        p.paramByName(QStringLiteral("P0")).setValue(id);
        p.open();
        return p.eof() ? Principal{} : Principal{p.field(0).asString().trimmed(), p.field(1).asString(), p.field(2).asString(), p.field(3).value().toDouble()};
    };
    for (Linha &l : linhas)
        l.codigo = principal(l.principal).codigo;
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return std::tie(a.codigo, a.item) < std::tie(b.codigo, b.item); });
    TComposicaoObra composicao(c);
    for (const Linha &l : linhas) {
        const Principal p = principal(l.principal);
        // the auxiliary rows between the item and its spreadsheet row, that one left out
        QStringList caminho;
        if (l.linha != l.principal) {
            caminho = composicao.MontarCaminhoServicoObra(l.linha).split(QStringLiteral("->"));
            if (!caminho.isEmpty())
                caminho.removeLast();
        }
        const int r = grdServicos->rowCount();
        grdServicos->insertRow(r);
        const QStringList textos{CodigoNaMascara(p.codigo, mascara), p.descricao, p.unidade, br.toString(p.qtde, 'f', 2), caminho.join(QStringLiteral("->")),
                                 br.toString(l.qtde, 'f', 4), br.toString(l.valor, 'f', 4)};
        for (int k = 0; k < textos.size(); ++k)
            grdServicos->setItem(r, k, new QTableWidgetItem(textos.at(k)));
    }
}

void AbrirAlterarValorUnitarioServicos(int insumo, int obra)
{
    TAlterarValorUnitarioServicos janela(ui::mainWindow(), insumo, obra);
    ui::runModal(&janela);
}
