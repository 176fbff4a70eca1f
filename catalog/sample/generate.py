#!/usr/bin/env python3
"""Writes catalog.json, the bundled sample catalogue, in the authoring form.

    python3 catalog/sample/generate.py        # rewrites catalog/sample/catalog.json

The catalogue is written down here as tables; this script adds what follows
from them by rule:

- Standard codes, one classification throughout:
    disciplines   "23-DD 00 00"
    categories    "23-DD AA 00" (level 1), "23-DD AA BB" (level 2),
                  "23-DD AA BB CC" (level 3): the position among the siblings,
                  counted from 10 in steps of 10 at level 1, from 11 below
    properties    "49-GG NN": property group GG, number NN within the group
    values        the property's code followed by the value's number, "49-GG NN VV"
- Mapped names (the names the product database uses): a category's code path
  joined by dots ("HVAC.AIR.DUCT.ROUND"), a property's key.
- Storage types by parameter type: 1 text, 2 integer, 3 real, 4 yes/no,
  5 enumeration; unit types are numbers of the unit table.
- Every leaf category uses the identification properties (manufacturer,
  model, tag) after its own.
"""

import json
import pathlib
import re

# Unit table: text, number.
UNITS = [
    ("mm", 1), ("m", 2), ("m²", 3), ("m³", 4), ("l", 5), ("m³/h", 6), ("l/s", 7),
    ("m/s", 8), ("Pa", 9), ("kPa", 10), ("bar", 11), ("W", 12), ("kW", 13),
    ("kVA", 14), ("V", 15), ("A", 16), ("kA", 17), ("Hz", 18), ("°C", 19),
    ("K", 20), ("dB(A)", 21), ("kg", 22), ("kg/m", 23), ("lm", 24), ("°", 25),
    ("%", 26), ("mm²", 27), ("min⁻¹", 28), ("h", 29),
]

STORAGE_TYPES = {
    "Text": 1, "Material": 1, "Number": 3, "Length": 3, "Area": 3, "Volume": 3,
    "Angle": 3, "Slope": 3, "Float": 3, "YesNo": 4, "ValueList": 5,
}

# Property groups: number of the group in the property codes, group name.
GROUPS = {
    "dim": (11, "Dimensions"),
    "mat": (21, "Materials and finishes"),
    "con": (23, "Connections"),
    "hyd": (31, "Hydraulics and air flow"),
    "thm": (41, "Thermal performance"),
    "ele": (51, "Electrical"),
    "lgt": (55, "Lighting"),
    "fir": (61, "Fire safety"),
    "aco": (71, "Acoustics and air quality"),
    "gen": (81, "Identification and installation"),
}

# Properties: key, name, group, parameter type, unit, values, description.
PROPERTIES = [
    ("width", "Width", "dim", "Length", "mm", None, "Breite"),
    ("height", "Height", "dim", "Length", "mm", None, "Höhe"),
    ("length", "Length", "dim", "Length", "mm", None, "Länge"),
    ("depth", "Depth", "dim", "Length", "mm", None, "Tiefe"),
    ("nominal_diameter", "Ø Nominal diameter (DN)", "dim", "Length", "mm", None, "Nennweite · 公称直径"),
    ("outer_diameter", "Ø Outer diameter", "dim", "Length", "mm", None, "Außendurchmesser · 外径"),
    ("wall_thickness", "Wall thickness", "dim", "Length", "mm", None, "Wanddicke · 壁厚"),
    ("insulation_thickness", "Insulation thickness", "dim", "Length", "mm", None, "Dämmdicke · 保温厚度"),
    ("cross_section", "Cross-section area", "dim", "Area", "m²", None, "Querschnittsfläche"),
    ("nominal_volume", "Nominal volume", "dim", "Volume", "l", None, "Nenninhalt · 容积"),
    ("bend_angle", "Bend angle", "dim", "Angle", "°", None, "Bogenwinkel · 弯头角度"),
    ("gradient", "Gradient", "dim", "Slope", "%", None, "Gefälle · 坡度"),
    ("radius", "Centre-line radius", "dim", "Length", "mm", None, "Mittenradius"),
    ("mounting_height", "Mounting height", "dim", "Length", "mm", None, "Montagehöhe · 安装高度"),
    ("operating_weight", "Operating weight", "dim", "Number", "kg", None, "Betriebsgewicht · 运行重量"),
    ("material", "Material", "mat", "ValueList", None,
     ["Galvanised steel", "Stainless steel 1.4301", "Stainless steel 1.4404", "Aluminium",
      "Copper", "PVC-U", "PP", "PE-HD", "PE-X", "Cast iron", "Glass fibre reinforced plastic"],
     "Werkstoff · 材质"),
    ("body_material", "Body material", "mat", "Material", None, None, "Gehäusewerkstoff"),
    ("finish", "Surface finish", "mat", "ValueList", None,
     ["Mill finish", "Hot-dip galvanised", "Powder coated RAL 9010", "Powder coated RAL 9016",
      "Anodised", "Chrome plated"], "Oberfläche · 表面处理"),
    ("insulation_material", "Insulation material", "mat", "ValueList", None,
     ["Mineral wool", "Elastomeric foam", "PIR foam", "Polyethylene foam", "Cellular glass"],
     "Dämmstoff · 保温材料"),
    ("colour", "Colour", "mat", "Text", None, None, "Farbe · 颜色"),
    ("acoustic_lining", "Acoustic lining", "mat", "YesNo", None, None, "Schalldämmende Auskleidung"),
    ("connection_type", "Connection type", "con", "ValueList", None,
     ["Flanged", "Threaded (BSP)", "Press-fit", "Solvent weld", "Grooved", "Welded", "Push-fit",
      "Compression", "Electrofusion"], "Verbindungsart · 连接方式"),
    ("duct_connection", "Duct connection", "con", "ValueList", None,
     ["Slip joint", "Flange profile 20 mm", "Flange profile 30 mm", "Spigot with lip seal"],
     "Kanalverbindung · 风管连接"),
    ("inlet_size", "Ø Inlet size", "con", "Length", "mm", None, "Eintrittsnennweite"),
    ("outlet_size", "Ø Outlet size", "con", "Length", "mm", None, "Austrittsnennweite"),
    ("thread_size", "Thread size", "con", "Text", None, None, "Gewindegröße"),
    ("pressure_class", "Pressure class", "hyd", "ValueList", None,
     ["PN 6", "PN 10", "PN 16", "PN 25", "PN 40"], "Druckstufe · 压力等级"),
    ("airtightness_class", "Air-tightness class", "hyd", "ValueList", None,
     ["Class A", "Class B", "Class C", "Class D"], "Luftdichtheitsklasse (EN 12237) · 气密性等级"),
    ("design_pressure", "Design pressure", "hyd", "Number", "kPa", None, "Auslegungsdruck · 设计压力"),
    ("pressure_drop", "Pressure drop", "hyd", "Number", "Pa", None, "Druckverlust · 压降"),
    ("air_flow", "Air flow rate", "hyd", "Number", "m³/h", None, "Volumenstrom · 风量"),
    ("water_flow", "Water flow rate", "hyd", "Number", "l/s", None, "Durchfluss · 水流量"),
    ("velocity", "Velocity", "hyd", "Number", "m/s", None, "Geschwindigkeit · 流速"),
    ("pump_head", "Pump head", "hyd", "Number", "kPa", None, "Förderhöhe · 扬程"),
    ("kvs", "Kvs value", "hyd", "Float", "m³/h", None, "Durchflusskoeffizient"),
    ("test_pressure", "Test pressure", "hyd", "Number", "bar", None, "Prüfdruck · 试验压力"),
    ("medium", "Medium", "hyd", "ValueList", None,
     ["Water", "Water–glycol 30 %", "Steam", "Air", "Potable water", "Waste water"],
     "Medium · 介质"),
    ("heating_capacity", "Heating capacity", "thm", "Number", "kW", None, "Heizleistung · 制热量"),
    ("cooling_capacity", "Cooling capacity", "thm", "Number", "kW", None, "Kälteleistung · 制冷量"),
    ("flow_temperature", "Flow temperature", "thm", "Number", "°C", None, "Vorlauftemperatur · 供水温度"),
    ("return_temperature", "Return temperature", "thm", "Number", "°C", None, "Rücklauftemperatur · 回水温度"),
    ("max_temperature", "Maximum operating temperature", "thm", "Number", "°C", None, "Maximale Betriebstemperatur"),
    ("cop", "Coefficient of performance (COP)", "thm", "Float", None, None, "Leistungszahl"),
    ("eer", "Energy efficiency ratio (EER)", "thm", "Float", None, None, "Kältezahl"),
    ("refrigerant", "Refrigerant", "thm", "ValueList", None,
     ["R32", "R410A", "R290 (propane)", "R744 (CO₂)", "R1234ze", "R513A"], "Kältemittel · 制冷剂"),
    ("energy_class", "Energy efficiency class", "thm", "ValueList", None,
     ["A+++", "A++", "A+", "A", "B", "C"], "Energieeffizienzklasse · 能效等级"),
    ("recovery_efficiency", "Heat recovery efficiency", "thm", "Number", "%", None, "Wärmerückgewinnungsgrad"),
    ("fuel", "Fuel", "thm", "ValueList", None,
     ["Natural gas", "LPG", "Heating oil", "Wood pellets", "Electricity", "District heat"],
     "Brennstoff · 燃料"),
    ("temperature_difference", "Design temperature difference", "thm", "Number", "K", None, "Spreizung · 温差"),
    ("voltage_system", "Voltage system", "ele", "ValueList", None,
     ["24 V DC", "230 V AC 1~", "400 V AC 3~", "690 V AC 3~", "10 kV AC 3~"], "Spannungssystem · 电压制式"),
    ("rated_voltage", "Rated voltage", "ele", "Number", "V", None, "Bemessungsspannung · 额定电压"),
    ("rated_current", "Rated current", "ele", "Number", "A", None, "Bemessungsstrom · 额定电流"),
    ("rated_power", "Rated power", "ele", "Number", "kW", None, "Nennleistung · 额定功率"),
    ("power_consumption", "Power consumption", "ele", "Number", "W", None, "Leistungsaufnahme · 功耗"),
    ("apparent_power", "Rated apparent power", "ele", "Number", "kVA", None, "Bemessungsscheinleistung"),
    ("frequency", "Frequency", "ele", "Number", "Hz", None, "Frequenz · 频率"),
    ("ip_rating", "Degree of protection", "ele", "ValueList", None,
     ["IP20", "IP40", "IP44", "IP54", "IP55", "IP65", "IP66", "IP67", "IP68"], "Schutzart · 防护等级"),
    ("protection_class", "Protection class", "ele", "ValueList", None,
     ["Class I", "Class II", "Class III"], "Schutzklasse"),
    ("breaking_capacity", "Breaking capacity", "ele", "Number", "kA", None, "Schaltvermögen · 分断能力"),
    ("conductor_section", "Conductor cross-section", "ele", "Area", "mm²", None, "Leiterquerschnitt · 导体截面"),
    ("cores", "Number of cores", "ele", "Number", None, None, "Aderzahl · 芯数"),
    ("poles", "Number of poles", "ele", "Number", None, None, "Polzahl · 极数"),
    ("cable_type", "Cable type", "ele", "ValueList", None,
     ["NYM-J", "NYY-J", "N2XH-J", "(N)HXH FE180/E30", "H07RN-F", "YJV"], "Kabeltyp · 电缆型号"),
    ("tripping_characteristic", "Tripping characteristic", "ele", "ValueList", None,
     ["B", "C", "D", "K"], "Auslösecharakteristik · 脱扣特性"),
    ("residual_current", "Rated residual current", "ele", "ValueList", None,
     ["10 mA", "30 mA", "100 mA", "300 mA", "500 mA"], "Bemessungsfehlerstrom · 额定剩余电流"),
    ("load_capacity", "Load capacity", "ele", "Number", "kg/m", None, "Tragfähigkeit"),
    ("control_signal", "Control signal", "ele", "ValueList", None,
     ["On/off", "0–10 V", "4–20 mA", "BACnet/IP", "Modbus RTU", "KNX", "DALI-2"],
     "Ansteuerung · 控制信号"),
    ("luminous_flux", "Luminous flux", "lgt", "Number", "lm", None, "Lichtstrom · 光通量"),
    ("colour_temperature", "Colour temperature", "lgt", "Number", "K", None, "Farbtemperatur · 色温"),
    ("colour_rendering", "Colour rendering index (Ra)", "lgt", "Number", None, None, "Farbwiedergabeindex"),
    ("beam_angle", "Beam angle", "lgt", "Angle", "°", None, "Ausstrahlungswinkel · 光束角"),
    ("emergency_duration", "Rated emergency duration", "lgt", "ValueList", None,
     ["1 h", "3 h", "8 h"], "Bemessungsbetriebsdauer"),
    ("fire_resistance", "Fire resistance", "fir", "ValueList", None,
     ["EI 30", "EI 60", "EI 90", "EI 120", "E 30", "E 90", "EI 30-S", "EI 90-S", "F300 60",
      "F400 120"],
     "Feuerwiderstand (EN 13501-2) · 耐火等级"),
    ("reaction_to_fire", "Reaction to fire", "fir", "ValueList", None,
     ["A1", "A2-s1,d0", "B-s1,d0", "C-s2,d0", "D-s2,d2", "E"], "Brandverhalten (EN 13501-1) · 燃烧性能"),
    ("activation_temperature", "Activation temperature", "fir", "Number", "°C", None, "Auslösetemperatur · 动作温度"),
    ("bulb_colour", "Glass bulb colour", "fir", "ValueList", None,
     ["Orange 57 °C", "Red 68 °C", "Yellow 79 °C", "Green 93 °C", "Blue 141 °C", "Mauve 182 °C"],
     "Glasfass-Farbe · 玻璃球颜色"),
    ("k_factor", "K-factor", "fir", "Float", None, None, "K-Faktor · 流量系数"),
    ("response_type", "Response type", "fir", "ValueList", None,
     ["Standard response", "Special response", "Quick response", "ESFR"], "Ansprechverhalten"),
    ("coverage_area", "Coverage area", "fir", "Area", "m²", None, "Schutzfläche · 保护面积"),
    ("hazard_class", "Hazard class", "fir", "ValueList", None,
     ["LH", "OH1", "OH2", "OH3", "OH4", "HHP", "HHS"], "Brandgefahrenklasse (EN 12845) · 危险等级"),
    ("detection_principle", "Detection principle", "fir", "ValueList", None,
     ["Optical scatter", "Heat, fixed temperature", "Heat, rate of rise", "Multi-criteria",
      "Flame (IR)", "Carbon monoxide"], "Detektionsprinzip · 探测原理"),
    ("extinguishing_agent", "Extinguishing agent", "fir", "ValueList", None,
     ["Water", "Foam AFFF 3 %", "CO₂", "Inert gas IG-541", "FK-5-1-12", "Dry powder ABC"],
     "Löschmittel · 灭火剂"),
    ("actuator", "Actuator", "fir", "ValueList", None,
     ["Manual with fusible link 72 °C", "Spring return 24 V", "Spring return 230 V", "Motorised 24 V"],
     "Antrieb · 执行器"),
    ("loop_address", "Loop address", "fir", "Number", None, None, "Ringadresse · 回路地址"),
    ("sound_power", "Sound power level", "aco", "Number", "dB(A)", None, "Schallleistungspegel · 声功率级"),
    ("sound_pressure", "Sound pressure level", "aco", "Number", "dB(A)", None, "Schalldruckpegel · 声压级"),
    ("throw", "Throw", "aco", "Length", "m", None, "Wurfweite · 射程"),
    ("free_area", "Free area", "aco", "Area", "m²", None, "Freier Querschnitt · 有效面积"),
    ("filter_class", "Filter class", "aco", "ValueList", None,
     ["ISO Coarse 60 %", "ISO ePM10 50 %", "ISO ePM2.5 65 %", "ISO ePM1 80 %", "H13", "H14"],
     "Filterklasse (ISO 16890 / EN 1822) · 过滤等级"),
    ("fan_speed", "Fan speed", "aco", "Number", "min⁻¹", None, "Drehzahl · 转速"),
    ("manufacturer", "Manufacturer", "gen", "Text", None, None, "Hersteller · 制造商"),
    ("model", "Model number", "gen", "Text", None, None, "Typenbezeichnung · 型号"),
    ("tag", "Tag", "gen", "Text", None, None, "Anlagenkennzeichen · 设备位号"),
    ("article_number", "Article number", "gen", "Text", None, None, "Artikelnummer"),
    ("reference_standard", "Reference standard", "gen", "Text", None, None, "Produktnorm · 产品标准"),
    ("ce_marked", "CE marked", "gen", "YesNo", None, None, "CE-Kennzeichnung"),
    ("barrier_free", "Barrier-free", "gen", "YesNo", None, None, "Barrierefrei · 无障碍"),
    ("potable_approved", "Approved for drinking water", "gen", "YesNo", None, None, "Trinkwasserzulassung · 饮用水认证"),
    ("flush_volume", "Flush volume", "gen", "Volume", "l", None, "Spülmenge · 冲水量"),
    ("mounting", "Mounting", "gen", "ValueList", None,
     ["Wall-mounted", "Ceiling-mounted", "Floor-standing", "Recessed", "Suspended", "Duct-mounted",
      "Pipe-mounted"], "Montageart · 安装方式"),
    ("service_interval", "Service interval", "gen", "Number", "h", None, "Wartungsintervall · 维护周期"),
]

IDENTIFICATION = ["manufacturer", "model", {"property": "tag", "instance": True, "editable": True},
                  {"property": "article_number", "basic": False}]


def use(key, allowed=None, instance=False, editable=False, basic=True, visible=True):
    """A property use; the key alone where flags and allowed values are the defaults."""
    if not allowed and not instance and not editable and basic and visible:
        return key
    entry = {"property": key}
    if allowed:
        entry["allowed"] = allowed
    if instance:
        entry["instance"] = True
    if editable:
        entry["editable"] = True
    if not basic:
        entry["basic"] = False
    if not visible:
        entry["visible"] = False
    return entry


def inst(key):
    """A property set per placed object: an editable instance parameter."""
    return use(key, instance=True, editable=True)


def adv(key):
    """A property shown among the advanced ones only."""
    return use(key, basic=False)


def cat(code, name, german, chinese, props=(), children=(), curve=False, compute=False):
    """A category: code, English name, German and Chinese names (the description)."""
    return {"code": code, "name": name, "description": f"{german} · {chinese}",
            "props": list(props), "children": list(children), "curve": curve, "compute": compute}


# Value numbers of the value lists used in allowed-value lists below.
STEEL, SS304, SS316, ALU, COPPER, PVC, PP, PEHD, PEX, CAST_IRON, GRP = range(1, 12)

DUCT = [use("material", [STEEL, SS304, ALU]), use("airtightness_class"), "insulation_thickness",
        use("duct_connection"), inst("length"), adv("pressure_drop"), "acoustic_lining",
        adv("cross_section"), adv("reference_standard")]
DUCT_FITTING = [use("material", [STEEL, SS304, ALU]), use("duct_connection"), "width", "height"]
TERMINAL = [inst("air_flow"), "throw", "free_area", "sound_power", use("finish", [3, 4, 5]),
            use("mounting", [2, 4])]
DAMPER = ["width", "height", use("actuator"), "pressure_drop", "control_signal"]
FAN = [inst("air_flow"), "pressure_drop", "rated_power", "fan_speed", "sound_power",
       use("voltage_system", [2, 3]), "ip_rating", adv("frequency"), adv("service_interval")]
HEAT_PIPE = ["nominal_diameter", "outer_diameter", "wall_thickness", use("pressure_class", [2, 3, 4]),
             "insulation_thickness", use("insulation_material", [1, 2, 4]), inst("length")]
VALVE = ["nominal_diameter", use("pressure_class"), use("connection_type", [1, 2, 3, 5]),
         "kvs", "body_material", "max_temperature", adv("thread_size")]
WATER_PIPE = ["nominal_diameter", "outer_diameter", "wall_thickness", use("pressure_class", [2, 3, 4]),
              "potable_approved", inst("length"), use("medium", [1, 5])]
DRAIN_PIPE = ["nominal_diameter", "outer_diameter", inst("gradient"), inst("length"),
              use("medium", [6]), "reaction_to_fire"]
SANITARY = ["width", "depth", "height", use("mounting", [1, 3, 4]), "barrier_free",
            use("finish", [4, 6])]
SWITCHGEAR = ["rated_current", "rated_voltage", "breaking_capacity", "ip_rating", "width",
              "height", "depth", use("voltage_system", [2, 3, 4])]
TRAY = ["width", "height", inst("length"), use("material", [STEEL, SS304, ALU]),
        use("finish", [1, 2]), "load_capacity", adv("reaction_to_fire")]
LUMINAIRE = ["luminous_flux", "colour_temperature", "colour_rendering", "power_consumption",
             "ip_rating", "protection_class", use("control_signal", [1, 7]), "beam_angle",
             inst("mounting_height")]
SPRINKLER = ["k_factor", use("bulb_colour"), use("response_type"), "activation_temperature",
             "coverage_area", use("hazard_class"), use("connection_type", [2, 5])]
DETECTOR = [inst("loop_address"), use("mounting", [2]), "ip_rating", "ce_marked"]

DISCIPLINES = [
    ("HVAC", "Heating, ventilation and air conditioning", "Heizung, Lüftung, Klima · 暖通空调", 30, [
        cat("AIR", "Air distribution", "Luftverteilung", "风系统", ["air_flow", "velocity"], [
            cat("DUCT", "Ductwork", "Luftkanäle", "风管", ["velocity"], [
                cat("RECT", "Rectangular duct", "Rechteckkanal", "矩形风管", ["width", "height"] + DUCT, compute=True),
                cat("ROUND", "Round duct", "Rundrohr", "圆形风管", ["nominal_diameter"] + DUCT, compute=True),
                cat("OVAL", "Flat oval duct", "Flachovalrohr", "扁椭圆风管", ["width", "height"] + DUCT, compute=True),
                cat("FLEX", "Flexible duct", "Flexibler Schlauch", "软风管",
                    ["nominal_diameter", inst("length"), use("material", [ALU, PVC]), "max_temperature"], compute=True),
                cat("TEXTILE", "Textile duct", "Textilschlauch", "布袋风管",
                    ["nominal_diameter", inst("length"), "colour", "reaction_to_fire"], compute=True),
            ]),
            cat("DFIT", "Duct fittings", "Formstücke", "风管管件", [], [
                cat("ELBOW", "Duct elbow", "Bogen", "弯头", DUCT_FITTING + ["bend_angle", "radius"]),
                cat("TEE", "Duct tee", "T-Stück", "三通", DUCT_FITTING + ["inlet_size", "outlet_size"]),
                cat("REDUCER", "Duct reducer", "Reduzierung", "变径", DUCT_FITTING + ["inlet_size", "outlet_size", "length"]),
                cat("TRANS", "Rectangular-to-round transition", "Übergang eckig-rund", "天圆地方", DUCT_FITTING + ["nominal_diameter", "length"]),
                cat("CAP", "End cap", "Enddeckel", "封头", DUCT_FITTING),
            ]),
            cat("TERM", "Air terminals", "Luftdurchlässe", "风口", ["air_flow"], [
                cat("SUPDIFF", "Ceiling diffuser", "Deckendrallauslass", "散流器", TERMINAL + ["nominal_diameter"]),
                cat("RETGR", "Return grille", "Abluftgitter", "回风口", TERMINAL + ["width", "height"]),
                cat("LINEAR", "Linear slot diffuser", "Schlitzauslass", "条形风口", TERMINAL + ["length"]),
                cat("JET", "Jet nozzle", "Weitwurfdüse", "喷口", TERMINAL + ["nominal_diameter"]),
                cat("DISC", "Disc valve", "Tellerventil", "盘式风阀", TERMINAL + ["nominal_diameter"]),
                cat("LOUVRE", "External louvre", "Wetterschutzgitter", "防雨百叶", ["width", "height", "free_area", "pressure_drop", use("material", [STEEL, ALU])]),
            ]),
            cat("DAMP", "Dampers", "Klappen", "风阀", [], [
                cat("VCD", "Volume control damper", "Regelklappe", "调节阀", DAMPER),
                cat("FD", "Fire damper", "Brandschutzklappe", "防火阀", DAMPER + [use("fire_resistance", [1, 2, 3, 4])]),
                cat("SMD", "Smoke control damper", "Entrauchungsklappe", "排烟阀", DAMPER + [use("fire_resistance", [7, 8])]),
                cat("NRD", "Non-return damper", "Rückschlagklappe", "止回阀", ["nominal_diameter", "pressure_drop"]),
            ]),
            cat("AFC", "Air flow controllers", "Volumenstromregler", "风量调节器", [], [
                cat("VAV", "Variable air volume box", "VVS-Regler", "变风量末端", [inst("air_flow"), "nominal_diameter", "control_signal", "sound_power", "rated_voltage"]),
                cat("CAV", "Constant air volume regulator", "KVS-Regler", "定风量阀", [inst("air_flow"), "nominal_diameter", "pressure_drop"]),
            ]),
        ]),
        cat("AHU", "Air handling", "Lufttechnische Geräte", "空气处理", [], [
            cat("UNIT", "Air handling units", "Raumlufttechnische Geräte", "空调机组", ["air_flow", "rated_power"], [
                cat("MODULAR", "Modular air handling unit", "Modulares RLT-Gerät", "组合式空调机组", FAN + ["width", "height", "length", "recovery_efficiency", "filter_class"], curve=True),
                cat("ROOFTOP", "Rooftop unit", "Dachzentrale", "屋顶式空调机组", FAN + ["cooling_capacity", "heating_capacity", "refrigerant"], curve=True),
                cat("COMPACT", "Compact ventilation unit", "Kompaktlüftungsgerät", "新风换气机", FAN + ["recovery_efficiency", use("mounting", [1, 2, 3])], curve=True),
            ]),
            cat("FAN", "Fans", "Ventilatoren", "风机", ["rated_power"], [
                cat("AXIAL", "Axial fan", "Axialventilator", "轴流风机", FAN + ["nominal_diameter"], curve=True),
                cat("CENTRIF", "Centrifugal fan", "Radialventilator", "离心风机", FAN + ["outlet_size"], curve=True),
                cat("INLINE", "Inline duct fan", "Rohrventilator", "管道风机", FAN + ["nominal_diameter"], curve=True),
                cat("ROOFFAN", "Roof exhaust fan", "Dachventilator", "屋顶风机", FAN + [use("fire_resistance", [9, 10])], curve=True),
            ]),
            cat("FILT", "Filters", "Filter", "过滤器", ["filter_class", "pressure_drop"], [
                cat("PANEL", "Panel filter", "Plattenfilter", "板式过滤器", ["width", "height", "depth", use("filter_class", [1, 2])]),
                cat("BAG", "Bag filter", "Taschenfilter", "袋式过滤器", ["width", "height", "depth", use("filter_class", [2, 3, 4])]),
                cat("HEPA", "HEPA filter", "Schwebstofffilter", "高效过滤器", ["width", "height", "depth", use("filter_class", [5, 6])]),
            ]),
            cat("HRU", "Heat recovery", "Wärmerückgewinnung", "热回收", ["recovery_efficiency"], [
                cat("PLATE", "Plate heat exchanger", "Plattenwärmeübertrager", "板式热回收器", ["air_flow", "pressure_drop", "recovery_efficiency"]),
                cat("WHEEL", "Rotary heat exchanger", "Rotationswärmeübertrager", "转轮热回收器", ["air_flow", "pressure_drop", "recovery_efficiency", "rated_power"]),
                cat("RUNAROUND", "Run-around coil system", "Kreislaufverbundsystem", "液体循环热回收", ["air_flow", "water_flow", "recovery_efficiency"]),
            ]),
        ]),
        cat("HEAT", "Heating", "Heizung", "供暖", ["heating_capacity"], [
            cat("GEN", "Heat generators", "Wärmeerzeuger", "热源设备", ["flow_temperature", "return_temperature", "temperature_difference"], [
                cat("GASB", "Gas condensing boiler", "Gas-Brennwertkessel", "燃气冷凝锅炉", ["heating_capacity", use("fuel", [1, 2]), "energy_class", "operating_weight"], curve=True),
                cat("OILB", "Oil boiler", "Ölkessel", "燃油锅炉", ["heating_capacity", use("fuel", [3]), "energy_class"], curve=True),
                cat("PELLET", "Wood pellet boiler", "Pelletkessel", "生物质锅炉", ["heating_capacity", use("fuel", [4]), "nominal_volume"], curve=True),
                cat("HPAW", "Air-to-water heat pump", "Luft-Wasser-Wärmepumpe", "空气源热泵", ["heating_capacity", "cop", use("refrigerant", [1, 3, 4]), "sound_power", use("voltage_system", [2, 3])], curve=True),
                cat("HPGW", "Ground-source heat pump", "Sole-Wasser-Wärmepumpe", "地源热泵", ["heating_capacity", "cop", use("refrigerant", [3, 5])], curve=True),
                cat("DHS", "District heating substation", "Fernwärme-Übergabestation", "换热站", ["heating_capacity", use("fuel", [6]), "design_pressure"]),
            ]),
            cat("EMIT", "Heat emitters", "Heizflächen", "散热设备", ["heating_capacity"], [
                cat("RAD", "Panel radiator", "Flachheizkörper", "板式散热器", ["width", "height", "depth", "heating_capacity", use("connection_type", [2, 7])]),
                cat("CONV", "Trench convector", "Unterflurkonvektor", "地沟对流器", ["width", "length", "heating_capacity", "control_signal"]),
                cat("UFH", "Underfloor heating circuit", "Fußbodenheizkreis", "地暖盘管", [inst("length"), "outer_diameter", use("material", [PEX]), "heating_capacity"], compute=True),
                cat("RADPANEL", "Radiant ceiling panel", "Deckenstrahlplatte", "辐射吊顶板", ["width", "length", "heating_capacity", "cooling_capacity"]),
            ]),
            cat("HPIPE", "Heating pipework", "Heizungsrohrleitungen", "供暖管道", ["medium"], [
                cat("STEEL", "Steel pipe", "Stahlrohr", "钢管", HEAT_PIPE + [use("material", [STEEL]), use("connection_type", [1, 5, 6])], compute=True),
                cat("COPPER", "Copper pipe", "Kupferrohr", "铜管", HEAT_PIPE + [use("material", [COPPER]), use("connection_type", [3, 8])], compute=True),
                cat("MLC", "Multilayer composite pipe", "Mehrschichtverbundrohr", "铝塑复合管", HEAT_PIPE + [use("connection_type", [3, 7])], compute=True),
            ]),
        ]),
        cat("COOL", "Cooling", "Kälte", "制冷", ["cooling_capacity"], [
            cat("CHIL", "Chillers", "Kaltwassersätze", "冷水机组", ["cooling_capacity", "eer"], [
                cat("ACCH", "Air-cooled chiller", "Luftgekühlter Kaltwassersatz", "风冷冷水机组", ["cooling_capacity", "eer", use("refrigerant", [1, 2, 3, 5]), "sound_power", "operating_weight"], curve=True),
                cat("WCCH", "Water-cooled chiller", "Wassergekühlter Kaltwassersatz", "水冷冷水机组", ["cooling_capacity", "eer", use("refrigerant", [5, 6]), "water_flow"], curve=True),
                cat("ABCH", "Absorption chiller", "Absorptionskältemaschine", "吸收式冷水机组", ["cooling_capacity", "heating_capacity", "flow_temperature"], curve=True),
            ]),
            cat("REJ", "Heat rejection", "Rückkühlung", "散热设备", [], [
                cat("TOWER", "Cooling tower", "Kühlturm", "冷却塔", ["cooling_capacity", "water_flow", "sound_power", "rated_power"], curve=True),
                cat("DRY", "Dry cooler", "Trockenkühler", "干式冷却器", ["cooling_capacity", "air_flow", "sound_power"], curve=True),
            ]),
            cat("CTERM", "Cooling terminals", "Kälteverbraucher", "末端设备", ["cooling_capacity"], [
                cat("FCU", "Fan coil unit", "Gebläsekonvektor", "风机盘管", ["cooling_capacity", "heating_capacity", "air_flow", "sound_pressure", use("mounting", [1, 2, 4])]),
                cat("BEAM", "Active chilled beam", "Induktionsbalken", "冷梁", ["cooling_capacity", "length", "air_flow"]),
                cat("SPLIT", "Split unit, indoor", "Split-Innengerät", "分体空调室内机", ["cooling_capacity", use("refrigerant", [1, 2]), "sound_pressure", use("mounting", [1, 2])]),
                cat("VRF", "VRF indoor unit", "VRF-Innengerät", "多联机室内机", ["cooling_capacity", "heating_capacity", use("refrigerant", [1, 2])]),
            ]),
        ]),
        cat("HYD", "Hydronics", "Hydraulik", "水系统", ["medium"], [
            cat("PUMP", "Pumps", "Pumpen", "水泵", ["water_flow", "pump_head"], [
                cat("CIRC", "Wet-rotor circulator", "Nassläuferpumpe", "屏蔽泵", ["water_flow", "pump_head", "power_consumption", "nominal_diameter", use("energy_class", [1, 2, 3])], curve=True),
                cat("ENDSUC", "End-suction pump", "Normpumpe", "端吸泵", ["water_flow", "pump_head", "rated_power", "inlet_size", "outlet_size"], curve=True),
                cat("TWIN", "Twin-head pump", "Doppelpumpe", "双头泵", ["water_flow", "pump_head", "rated_power", "nominal_diameter"], curve=True),
            ]),
            cat("HVALVE", "Valves", "Armaturen", "阀门", [], [
                cat("BAL", "Balancing valve", "Strangregulierventil", "平衡阀", VALVE),
                cat("CV2", "Two-way control valve", "Durchgangsregelventil", "二通调节阀", VALVE + ["control_signal"]),
                cat("CV3", "Three-way mixing valve", "Dreiwegemischventil", "三通混水阀", VALVE + ["control_signal"]),
                cat("BALL", "Ball valve", "Kugelhahn", "球阀", VALVE),
                cat("BFLY", "Butterfly valve", "Absperrklappe", "蝶阀", VALVE),
                cat("STRAIN", "Strainer", "Schmutzfänger", "过滤器 (Y型)", VALVE),
            ]),
            cat("VESSEL", "Vessels", "Behälter", "容器", ["nominal_volume"], [
                cat("EXP", "Expansion vessel", "Ausdehnungsgefäß", "膨胀罐", ["nominal_volume", "design_pressure", "connection_type"]),
                cat("BUFFER", "Buffer tank", "Pufferspeicher", "缓冲水箱", ["nominal_volume", "insulation_thickness", "height", "outer_diameter"]),
                cat("SEP", "Dirt and air separator", "Schlamm- und Luftabscheider", "除污排气装置", ["nominal_diameter", "pressure_class"]),
            ]),
        ]),
    ]),
    ("PLUMB", "Water supply and drainage", "Sanitärtechnik · 给排水", 31, [
        cat("CWS", "Cold water supply", "Kaltwasserversorgung", "给水", ["potable_approved"], [
            cat("PIPE", "Water pipes", "Trinkwasserleitungen", "给水管", ["medium"], [
                cat("COPPER", "Copper pipe", "Kupferrohr", "铜管", WATER_PIPE + [use("material", [COPPER]), use("connection_type", [3, 8])], compute=True),
                cat("SS", "Stainless steel pipe", "Edelstahlrohr", "不锈钢管", WATER_PIPE + [use("material", [SS304, SS316]), use("connection_type", [3])], compute=True),
                cat("PEX", "PE-X pipe", "PE-X-Rohr", "交联聚乙烯管", WATER_PIPE + [use("material", [PEX]), use("connection_type", [3, 7])], compute=True),
                cat("PPR", "PP-R pipe", "PP-R-Rohr", "PP-R管", WATER_PIPE + [use("material", [PP]), use("connection_type", [6, 9])], compute=True),
            ]),
            cat("VALVE", "Water valves", "Trinkwasserarmaturen", "给水阀门", [], [
                cat("GATE", "Gate valve", "Absperrschieber", "闸阀", VALVE),
                cat("BALL", "Ball valve", "Kugelhahn", "球阀", VALVE),
                cat("CHECK", "Check valve", "Rückflussverhinderer", "止回阀", VALVE),
                cat("PRV", "Pressure reducing valve", "Druckminderer", "减压阀", VALVE + ["design_pressure"]),
                cat("BFP", "Backflow preventer", "Systemtrenner", "倒流防止器", VALVE + ["pressure_drop"]),
            ]),
            cat("METER", "Meters", "Zähler", "水表", [], [
                cat("WM", "Water meter", "Wasserzähler", "水表", ["nominal_diameter", "water_flow", use("connection_type", [1, 2])]),
                cat("FM", "Electromagnetic flow meter", "Magnetisch-induktiver Durchflussmesser", "电磁流量计", ["nominal_diameter", "water_flow", "control_signal"]),
            ]),
            cat("STORE", "Storage and pressure boosting", "Speicherung und Druckerhöhung", "储水与加压", [], [
                cat("BREAK", "Break tank", "Vorlagebehälter", "断流水箱", ["nominal_volume", use("material", [SS304, GRP, PEHD])]),
                cat("BOOST", "Booster set", "Druckerhöhungsanlage", "变频供水设备", ["water_flow", "pump_head", "rated_power", "nominal_diameter"], curve=True),
            ]),
        ]),
        cat("HWS", "Domestic hot water", "Warmwasserbereitung", "热水", ["max_temperature"], [
            cat("HEATER", "Water heaters", "Wassererwärmer", "热水器", ["heating_capacity"], [
                cat("CYL", "Storage water heater", "Speicher-Wassererwärmer", "容积式热水器", ["nominal_volume", "heating_capacity", "energy_class", "insulation_thickness"]),
                cat("INST", "Instantaneous water heater", "Durchlauferhitzer", "即热式热水器", ["rated_power", "water_flow", use("voltage_system", [3])]),
                cat("FWS", "Fresh water station", "Frischwasserstation", "即热式换热机组", ["water_flow", "heating_capacity", "flow_temperature"]),
                cat("SOLAR", "Solar thermal collector", "Solarkollektor", "太阳能集热器", ["width", "height", "heating_capacity", "bend_angle"]),
            ]),
            cat("CIRC", "Circulation", "Zirkulation", "循环系统", [], [
                cat("CPUMP", "Circulation pump", "Zirkulationspumpe", "循环泵", ["water_flow", "pump_head", "power_consumption"], curve=True),
                cat("TMV", "Thermostatic mixing valve", "Thermostatischer Mischer", "恒温混水阀", ["nominal_diameter", "max_temperature", "water_flow"]),
            ]),
        ]),
        cat("SAN", "Sanitary fixtures", "Sanitärobjekte", "卫生器具", ["barrier_free"], [
            cat("WC", "WCs and urinals", "WC und Urinale", "便器", [], [
                cat("WALLWC", "Wall-hung WC", "Wand-WC", "壁挂式坐便器", SANITARY + ["flush_volume"]),
                cat("FLOORWC", "Floor-standing WC", "Stand-WC", "落地式坐便器", SANITARY + ["flush_volume"]),
                cat("URINAL", "Urinal", "Urinal", "小便器", SANITARY + ["flush_volume"]),
            ]),
            cat("BASIN", "Basins and sinks", "Waschtische und Spülen", "洗手盆与水槽", [], [
                cat("WASH", "Washbasin", "Waschtisch", "洗脸盆", SANITARY),
                cat("SINK", "Kitchen sink", "Küchenspüle", "厨房水槽", SANITARY + [use("material", [SS304])]),
                cat("CLEANER", "Cleaner's sink", "Ausgussbecken", "拖布池", SANITARY),
            ]),
            cat("BATH", "Showers and baths", "Duschen und Wannen", "淋浴与浴缸", [], [
                cat("TRAY", "Shower tray", "Duschwanne", "淋浴盘", SANITARY),
                cat("TUB", "Bathtub", "Badewanne", "浴缸", SANITARY + ["nominal_volume"]),
                cat("EYE", "Emergency eye wash", "Augendusche", "洗眼器", SANITARY + ["water_flow"]),
            ]),
        ]),
        cat("DRAIN", "Drainage", "Entwässerung", "排水", ["gradient"], [
            cat("DPIPE", "Drain pipes", "Abwasserrohre", "排水管", [], [
                cat("PVCU", "PVC-U soil pipe", "PVC-U-Abflussrohr", "PVC-U排水管", DRAIN_PIPE + [use("material", [PVC]), use("connection_type", [4, 7])], compute=True),
                cat("SML", "Cast iron soil pipe", "Gusseisernes Abflussrohr (SML)", "铸铁排水管", DRAIN_PIPE + [use("material", [CAST_IRON])], compute=True),
                cat("HDPE", "HDPE drain pipe", "PE-HD-Abflussrohr", "HDPE排水管", DRAIN_PIPE + [use("material", [PEHD]), use("connection_type", [6, 9])], compute=True),
                cat("PPHT", "PP push-fit drain pipe", "PP-HT-Rohr", "PP排水管", DRAIN_PIPE + [use("material", [PP]), use("connection_type", [7])], compute=True),
            ]),
            cat("INLET", "Drain inlets", "Abläufe", "地漏与雨水斗", [], [
                cat("FLOOR", "Floor drain", "Bodenablauf", "地漏", ["nominal_diameter", "width", "water_flow", use("material", [SS304, PP])]),
                cat("GULLY", "Trapped gully", "Geruchverschluss", "存水弯", ["nominal_diameter", "depth"]),
                cat("CHANNEL", "Channel drain", "Entwässerungsrinne", "排水沟", ["width", "length", "water_flow"]),
            ]),
            cat("ACCESS", "Access points", "Reinigungsöffnungen", "检修设施", [], [
                cat("CLEAN", "Cleanout", "Reinigungsöffnung", "清扫口", ["nominal_diameter"]),
                cat("CHAMBER", "Inspection chamber", "Revisionsschacht", "检查井", ["outer_diameter", "depth", use("material", [PP, PEHD])]),
            ]),
            cat("LIFT", "Lifting and separation", "Hebeanlagen und Abscheider", "提升与分离设备", [], [
                cat("SEWLIFT", "Sewage lifting station", "Abwasserhebeanlage", "污水提升装置", ["water_flow", "pump_head", "nominal_volume", "rated_power"], curve=True),
                cat("GREASE", "Grease separator", "Fettabscheider", "隔油器", ["nominal_volume", "water_flow"]),
                cat("OIL", "Light liquid separator", "Leichtflüssigkeitsabscheider", "隔油池 (轻质液体)", ["nominal_volume", "water_flow"]),
            ]),
        ]),
        cat("RAIN", "Rainwater", "Regenwasser", "雨水", ["water_flow"], [
            cat("ROOF", "Roof drainage", "Dachentwässerung", "屋面排水", [], [
                cat("GUTTER", "Gutter", "Dachrinne", "天沟", ["width", inst("length"), inst("gradient"), use("material", [STEEL, COPPER, PVC])]),
                cat("DOWN", "Downpipe", "Fallrohr", "雨水立管", ["nominal_diameter", inst("length"), use("material", [STEEL, COPPER, PVC])]),
                cat("SIPHON", "Siphonic roof outlet", "Druckstromentwässerung", "虹吸雨水斗", ["nominal_diameter", "water_flow"]),
            ]),
            cat("HARVEST", "Rainwater harvesting", "Regenwassernutzung", "雨水回用", [], [
                cat("RTANK", "Rainwater tank", "Regenwasserspeicher", "雨水收集池", ["nominal_volume", use("material", [PEHD, GRP])]),
                cat("RFILT", "Rainwater filter", "Regenwasserfilter", "雨水过滤器", ["nominal_diameter", "water_flow"]),
            ]),
        ]),
    ]),
    ("ELEC", "Electrical", "Elektrotechnik · 电气", 35, [
        cat("DIST", "Power distribution", "Energieverteilung", "配电", ["rated_voltage"], [
            cat("BOARD", "Switchboards", "Schaltanlagen und Verteiler", "配电柜", ["rated_current"], [
                cat("MSB", "Main switchboard", "Niederspannungshauptverteilung", "低压总配电柜", SWITCHGEAR),
                cat("SDB", "Sub-distribution board", "Unterverteilung", "分配电箱", SWITCHGEAR),
                cat("FDB", "Final distribution board", "Stromkreisverteiler", "终端配电箱", SWITCHGEAR + ["poles"]),
                cat("MCC", "Motor control centre", "Motorsteuerzentrale", "电动机控制中心", SWITCHGEAR + ["control_signal"]),
            ]),
            cat("TRANS", "Transformers", "Transformatoren", "变压器", ["apparent_power"], [
                cat("DRY", "Cast resin transformer", "Gießharztransformator", "干式变压器", ["apparent_power", use("voltage_system", [3, 5]), "sound_power", "operating_weight"]),
                cat("OIL", "Oil-immersed transformer", "Öltransformator", "油浸式变压器", ["apparent_power", use("voltage_system", [3, 5]), "operating_weight"]),
            ]),
            cat("PROT", "Protective devices", "Schutzgeräte", "保护电器", [], [
                cat("MCB", "Miniature circuit breaker", "Leitungsschutzschalter", "微型断路器", ["rated_current", "poles", use("tripping_characteristic", [1, 2, 3]), "breaking_capacity"]),
                cat("MCCB", "Moulded-case circuit breaker", "Leistungsschalter", "塑壳断路器", ["rated_current", "poles", "breaking_capacity"]),
                cat("RCD", "Residual current device", "Fehlerstrom-Schutzschalter", "剩余电流保护器", ["rated_current", "poles", use("residual_current", [2, 4])]),
                cat("SPD", "Surge protective device", "Überspannungsschutz", "浪涌保护器", ["rated_voltage", "poles"]),
                cat("FUSE", "Fuse switch disconnector", "Sicherungslasttrennschalter", "熔断器式隔离开关", ["rated_current", "poles"]),
            ]),
            cat("BACKUP", "Standby power", "Ersatzstromversorgung", "备用电源", [], [
                cat("GENSET", "Diesel generator set", "Netzersatzanlage", "柴油发电机组", ["apparent_power", "rated_voltage", "sound_power", "operating_weight", use("fuel", [3])]),
                cat("UPS", "Uninterruptible power supply", "USV-Anlage", "不间断电源", ["apparent_power", use("voltage_system", [2, 3]), "emergency_duration"]),
                cat("BATT", "Central battery system", "Zentralbatteriesystem", "集中电源", ["rated_power", use("emergency_duration", [1, 2])]),
            ]),
        ]),
        cat("CONT", "Cable management", "Kabelführung", "线缆敷设", [], [
            cat("TRAY", "Cable trays", "Kabeltragsysteme", "桥架", ["load_capacity"], [
                cat("LADDER", "Cable ladder", "Kabelleiter", "梯式桥架", TRAY, compute=True),
                cat("PERF", "Perforated cable tray", "Kabelrinne", "托盘式桥架", TRAY, compute=True),
                cat("MESH", "Wire mesh tray", "Gitterrinne", "网格式桥架", TRAY, compute=True),
            ]),
            cat("ENCL", "Trunking and conduit", "Kanäle und Rohre", "线槽与导管", [], [
                cat("TRUNK", "Cable trunking", "Installationskanal", "线槽", ["width", "height", inst("length"), use("material", [STEEL, PVC])], compute=True),
                cat("CONDUIT", "Conduit", "Elektroinstallationsrohr", "电线导管", ["outer_diameter", inst("length"), use("material", [STEEL, PVC])], compute=True),
                cat("FLOORDUCT", "Underfloor duct", "Unterflurkanal", "地面线槽", ["width", "height", inst("length")], compute=True),
            ]),
            cat("CABLE", "Cables and busbars", "Kabel und Schienen", "电缆与母线", ["rated_voltage"], [
                cat("POWER", "Power cable", "Starkstromkabel", "电力电缆", ["conductor_section", "cores", use("cable_type", [1, 2, 3, 6]), inst("length")], compute=True),
                cat("FIRECAB", "Fire-resistant cable", "Kabel mit Funktionserhalt", "耐火电缆", ["conductor_section", "cores", use("cable_type", [4]), inst("length"), "fire_resistance"], compute=True),
                cat("BUSBAR", "Busbar trunking", "Stromschiene", "母线槽", ["rated_current", inst("length"), "ip_rating"], compute=True),
            ]),
        ]),
        cat("LIGHT", "Lighting", "Beleuchtung", "照明", ["power_consumption"], [
            cat("LUM", "Luminaires", "Leuchten", "灯具", ["luminous_flux"], [
                cat("DOWN", "Downlight", "Downlight", "筒灯", LUMINAIRE + ["outer_diameter"]),
                cat("LINEAR", "Linear luminaire", "Lichtband", "线性灯", LUMINAIRE + ["length"]),
                cat("PANEL", "LED panel", "LED-Panel", "LED平板灯", LUMINAIRE + ["width", "length"]),
                cat("HIGHBAY", "High-bay luminaire", "Hallenleuchte", "工矿灯", LUMINAIRE),
                cat("FLOOD", "Floodlight", "Scheinwerfer", "投光灯", LUMINAIRE),
                cat("BOLLARD", "Bollard luminaire", "Pollerleuchte", "草坪灯", LUMINAIRE + ["height"]),
            ]),
            cat("EMER", "Emergency lighting", "Sicherheitsbeleuchtung", "应急照明", ["emergency_duration"], [
                cat("ESCAPE", "Escape route luminaire", "Rettungswegleuchte", "疏散照明灯", LUMINAIRE + [use("emergency_duration", [1, 2])]),
                cat("EXIT", "Exit sign", "Rettungszeichenleuchte", "安全出口标志灯", ["power_consumption", "ip_rating", use("emergency_duration", [1, 2]), "width", "height"]),
            ]),
            cat("LCTRL", "Lighting control", "Lichtsteuerung", "照明控制", [], [
                cat("SWITCH", "Light switch", "Lichtschalter", "开关", ["rated_current", "colour", "mounting_height"]),
                cat("PIR", "Presence detector", "Präsenzmelder", "人体感应器", ["detection_principle", "coverage_area", "control_signal"]),
                cat("DIMMER", "Dimmer", "Dimmer", "调光器", ["rated_power", use("control_signal", [2, 7])]),
            ]),
        ]),
        cat("POWER", "Small power", "Installationsgeräte", "插座与末端", [], [
            cat("OUTLET", "Outlets", "Steckdosen", "插座", ["rated_current"], [
                cat("SOCKET", "Socket outlet", "Schutzkontaktsteckdose", "插座", ["rated_current", "poles", "ip_rating", inst("mounting_height")]),
                cat("FLOORBOX", "Floor box", "Bodentank", "地插", ["width", "depth", "rated_current"]),
                cat("ISOL", "Isolator switch", "Reparaturschalter", "隔离开关", ["rated_current", "poles", "ip_rating"]),
            ]),
            cat("EV", "Electric vehicle charging", "Elektromobilität", "充电设施", [], [
                cat("WALLBOX", "Wallbox charger", "Wallbox", "壁挂式充电桩", ["rated_power", use("voltage_system", [2, 3]), "ip_rating", "control_signal"]),
                cat("DCFAST", "DC fast charger", "DC-Schnellladesäule", "直流快充桩", ["rated_power", "apparent_power", "ip_rating"]),
            ]),
        ]),
        cat("EARTH", "Earthing and lightning protection", "Erdung und Blitzschutz", "接地与防雷", [], [
            cat("EARTHING", "Earthing", "Erdungsanlage", "接地装置", [], [
                cat("ROD", "Earth electrode", "Staberder", "接地极", ["length", "outer_diameter", use("material", [STEEL, SS316, COPPER])]),
                cat("BAR", "Equipotential bonding bar", "Potentialausgleichsschiene", "等电位端子排", ["length", use("material", [COPPER])]),
            ]),
            cat("LPS", "Lightning protection", "Blitzschutzanlage", "防雷装置", [], [
                cat("AIRTERM", "Air termination rod", "Fangstange", "接闪杆", ["height", use("material", [ALU, SS304, COPPER])]),
                cat("DOWNCON", "Down conductor", "Ableitung", "引下线", ["outer_diameter", inst("length"), use("material", [ALU, STEEL, COPPER])]),
            ]),
        ]),
    ]),
    ("FIRE", "Fire protection", "Brandschutz · 消防", 37, [
        cat("SPR", "Sprinkler systems", "Sprinkleranlagen", "自动喷水灭火系统", ["hazard_class"], [
            cat("HEAD", "Sprinkler heads", "Sprinkler", "喷头", ["k_factor"], [
                cat("PENDENT", "Pendent sprinkler", "Hängender Sprinkler", "下垂型喷头", SPRINKLER),
                cat("UPRIGHT", "Upright sprinkler", "Stehender Sprinkler", "直立型喷头", SPRINKLER),
                cat("SIDEWALL", "Sidewall sprinkler", "Seitenwandsprinkler", "边墙型喷头", SPRINKLER + ["throw"]),
                cat("CONCEAL", "Concealed sprinkler", "Verdeckter Sprinkler", "隐蔽型喷头", SPRINKLER + [use("finish", [3, 6])]),
                cat("ESFR", "ESFR sprinkler", "ESFR-Sprinkler", "早期抑制快速响应喷头", SPRINKLER),
            ]),
            cat("SVALVE", "Sprinkler valves", "Sprinklerventile", "报警阀组", ["nominal_diameter"], [
                cat("WET", "Wet alarm valve", "Nassalarmventil", "湿式报警阀", VALVE + ["test_pressure"]),
                cat("DRYV", "Dry pipe valve", "Trockenalarmventil", "干式报警阀", VALVE + ["test_pressure"]),
                cat("DELUGE", "Deluge valve", "Sprühwasserventil", "雨淋阀", VALVE + ["test_pressure", "control_signal"]),
                cat("ZONE", "Zone control valve", "Bereichsabsperrung", "信号阀", VALVE),
            ]),
            cat("SPIPE", "Sprinkler pipework", "Sprinklerrohrnetz", "消防管道", [], [
                cat("SSTEEL", "Steel sprinkler pipe", "Stahlrohr für Sprinkler", "镀锌钢管", ["nominal_diameter", "wall_thickness", inst("length"), use("connection_type", [2, 5, 6]), use("material", [STEEL])], compute=True),
                cat("CPVC", "CPVC sprinkler pipe", "CPVC-Rohr", "CPVC消防管", ["nominal_diameter", inst("length"), use("connection_type", [4])], compute=True),
            ]),
        ]),
        cat("HYDR", "Hydrants and hose reels", "Löschwasserentnahme", "消火栓系统", ["water_flow"], [
            cat("INTERNAL", "Internal systems", "Innenliegende Anlagen", "室内消火栓", [], [
                cat("LANDING", "Landing valve", "Wandhydrant", "室内消火栓", ["nominal_diameter", "design_pressure", use("mounting", [1, 4])]),
                cat("HOSEREEL", "Hose reel", "Schlauchhaspel", "消防软管卷盘", ["length", "nominal_diameter", use("mounting", [1, 4])]),
                cat("DRYRISER", "Dry riser inlet", "Einspeisearmatur", "水泵接合器", ["nominal_diameter", use("connection_type", [1, 2])]),
            ]),
            cat("EXTERNAL", "External hydrants", "Außenhydranten", "室外消火栓", [], [
                cat("PILLAR", "Pillar hydrant", "Überflurhydrant", "地上式消火栓", ["nominal_diameter", "water_flow", "colour"]),
                cat("BURIED", "Underground hydrant", "Unterflurhydrant", "地下式消火栓", ["nominal_diameter", "water_flow", "depth"]),
            ]),
        ]),
        cat("FPUMP", "Fire pumps", "Feuerlöschpumpen", "消防水泵", ["water_flow", "pump_head"], [
            cat("DRIVE", "Fire pump sets", "Pumpenaggregate", "消防泵组", [], [
                cat("EPUMP", "Electric fire pump", "Elektrische Löschpumpe", "电动消防泵", ["water_flow", "pump_head", "rated_power", use("voltage_system", [3])], curve=True),
                cat("DPUMP", "Diesel fire pump", "Dieselpumpe", "柴油消防泵", ["water_flow", "pump_head", "rated_power", use("fuel", [3])], curve=True),
                cat("JOCKEY", "Jockey pump", "Druckhaltepumpe", "稳压泵", ["water_flow", "pump_head", "rated_power"], curve=True),
            ]),
        ]),
        cat("DET", "Fire detection and alarm", "Brandmeldetechnik", "火灾自动报警", ["ce_marked"], [
            cat("DETECT", "Detectors", "Melder", "探测器", ["detection_principle"], [
                cat("SMOKE", "Optical smoke detector", "Optischer Rauchmelder", "感烟探测器", [use("detection_principle", [1])] + DETECTOR),
                cat("HEATD", "Heat detector", "Wärmemelder", "感温探测器", [use("detection_principle", [2, 3])] + DETECTOR + ["activation_temperature"]),
                cat("MULTI", "Multi-sensor detector", "Mehrkriterienmelder", "复合探测器", [use("detection_principle", [4, 6])] + DETECTOR),
                cat("FLAME", "Flame detector", "Flammenmelder", "火焰探测器", [use("detection_principle", [5])] + DETECTOR + ["coverage_area"]),
                cat("BEAM", "Optical beam detector", "Linienförmiger Rauchmelder", "线型光束探测器", [use("detection_principle", [1])] + DETECTOR + ["length"]),
                cat("ASD", "Aspirating smoke detector", "Ansaugrauchmelder", "吸气式感烟探测器", [use("detection_principle", [1])] + DETECTOR + ["coverage_area", "length"]),
            ]),
            cat("ALARM", "Alarm devices", "Alarmierungseinrichtungen", "报警装置", [], [
                cat("MCP", "Manual call point", "Handfeuermelder", "手动报警按钮", [inst("loop_address"), "colour", inst("mounting_height")]),
                cat("SOUNDER", "Sounder", "Signalgeber", "声光警报器", [inst("loop_address"), "sound_pressure", "ip_rating"]),
                cat("VAD", "Visual alarm device", "Optischer Signalgeber", "闪光警报器", [inst("loop_address"), "coverage_area", "colour"]),
                cat("FACP", "Fire alarm control panel", "Brandmelderzentrale", "火灾报警控制器", ["rated_voltage", "emergency_duration", "control_signal"]),
            ]),
        ]),
        cat("SUPP", "Special extinguishing systems", "Sonderlöschanlagen", "特殊灭火系统", ["extinguishing_agent"], [
            cat("GAS", "Gas extinguishing", "Gaslöschanlagen", "气体灭火", [], [
                cat("CYLINDER", "Agent cylinder", "Löschmittelbehälter", "灭火剂瓶组", ["nominal_volume", use("extinguishing_agent", [3, 4, 5]), "design_pressure"]),
                cat("NOZZLE", "Discharge nozzle", "Löschdüse", "喷嘴", ["nominal_diameter", "coverage_area"]),
            ]),
            cat("WATER", "Water-based systems", "Wasserbasierte Anlagen", "水基灭火", [], [
                cat("MIST", "Water mist nozzle", "Wassernebeldüse", "细水雾喷头", ["k_factor", "design_pressure", "coverage_area"]),
                cat("FOAM", "Foam generator", "Schaumerzeuger", "泡沫发生器", ["water_flow", use("extinguishing_agent", [2])]),
            ]),
            cat("PORT", "Portable equipment", "Tragbare Geräte", "灭火器", [], [
                cat("EXT", "Portable extinguisher", "Feuerlöscher", "手提式灭火器", [use("extinguishing_agent", [1, 2, 3, 6]), "operating_weight", inst("mounting_height")]),
                cat("BLANKET", "Fire blanket", "Löschdecke", "灭火毯", ["width", "length"]),
            ]),
        ]),
        cat("SMOKE", "Smoke control", "Rauch- und Wärmeabzug", "防排烟", [], [
            cat("EXH", "Smoke exhaust", "Maschinelle Entrauchung", "机械排烟", [], [
                cat("SEF", "Smoke exhaust fan", "Entrauchungsventilator", "排烟风机", FAN + [use("fire_resistance", [9, 10]), "max_temperature"], curve=True),
                cat("SPF", "Pressurisation fan", "Druckbelüftungsventilator", "正压送风机", FAN, curve=True),
            ]),
            cat("NAT", "Natural smoke ventilation", "Natürliche Entrauchung", "自然排烟", [], [
                cat("VENT", "Smoke and heat vent", "Rauch- und Wärmeabzugsgerät", "排烟天窗", ["width", "length", "free_area", "control_signal"]),
                cat("CURTAIN", "Smoke curtain", "Rauchschürze", "挡烟垂壁", ["width", "height", "fire_resistance"]),
            ]),
        ]),
    ]),
]


def category_code(parent_code, level, index):
    """The standard code of the index-th child at a level (1 to 3) below parent_code."""
    groups = parent_code.split(" ")
    number = 10 * (index + 1) if level == 1 else 11 + index
    if level == 1:
        groups[1] = f"{number:02d}"
    elif level == 2:
        groups[2] = f"{number:02d}"
    else:
        groups.append(f"{number:02d}")
    return " ".join(groups)


def write_category(node, path, parent_code, level, index):
    code = category_code(parent_code, level, index)
    children = [write_category(child, path + [node["code"]], code, level + 1, i)
                for i, child in enumerate(node["children"])]
    props = list(node["props"])
    if not children:
        used = {p if isinstance(p, str) else p["property"] for p in props}
        props += [p for p in IDENTIFICATION
                  if (p if isinstance(p, str) else p["property"]) not in used]
    category = {"code": node["code"], "name": node["name"], "description": node["description"],
                "standardCode": code, "mappedName": ".".join(path + [node["code"]])}
    if node["curve"]:
        category["technicalCurve"] = True
    if node["compute"]:
        category["computeSpecification"] = True
    if props:
        category["properties"] = props
    if children:
        category["categories"] = children
    return category


def write_property(entry, numbers):
    key, name, group, parameter_type, unit, values, description = entry
    group_number, group_name = GROUPS[group]
    numbers[group] = numbers.get(group, 0) + 1
    code = f"49-{group_number:02d} {numbers[group]:02d}"
    prop = {"key": key, "name": name, "group": group_name, "description": description,
            "parameterType": parameter_type, "storageType": STORAGE_TYPES[parameter_type],
            "standardCode": code, "mappedName": key}
    if unit:
        prop["unitType"] = unit
    if values:
        prop["values"] = [{"number": n, "text": text, "standardCode": f"{code} {n:02d}"}
                          for n, text in enumerate(values, start=1)]
    return prop


def build():
    disciplines = []
    for order, (code, name, description, number, tree) in enumerate(DISCIPLINES, start=1):
        discipline_code = f"23-{number} 00 00"
        disciplines.append({
            "code": code, "name": name, "description": description, "order": order,
            "standardCode": discipline_code,
            "categories": [write_category(node, [code], discipline_code, 1, i)
                           for i, node in enumerate(tree)]})
    numbers = {}
    return {
        "format": "pevo-catalog-authoring/1",
        "disciplines": disciplines,
        "properties": [write_property(entry, numbers) for entry in PROPERTIES],
        "units": [{"text": text, "number": number} for text, number in UNITS],
    }


if __name__ == "__main__":
    target = pathlib.Path(__file__).with_name("catalog.json")
    text = json.dumps(build(), ensure_ascii=False, indent=2)
    # Lists of numbers (allowed values) on one line.
    text = re.sub(r"\[\s+(-?\d+(?:,\s+-?\d+)*)\s+\]",
                  lambda m: "[" + ", ".join(re.split(r",\s+", m.group(1))) + "]", text)
    target.write_text(text + "\n", encoding="utf-8")
