// The page around the game: reads what the address asks for (?script=NAME.play runs a play
// script; &fresh=1 starts from an empty save; &size=WxH, &seed=N, &clock=HH:MM as on the
// desktop), shows the loading bar while the resources arrive, sizes the canvas (the full
// 640-point width always shows; the height follows the window between the shapes of real
// phones, with bars at the sides or below beyond them), shows the banner strip and the
// offer-wall panel, turns the browser's back gesture into the back key and offers the motion
// sensor behind a button (some browsers only allow it after asking).
"use strict";
(function () {
  var params = new URLSearchParams(location.search);
  var $ = function (id) { return document.getElementById(id); };
  var canvas = $("canvas");
  var config = {};
  var scripted = params.has("script");

  // Play scripts come from this site only; anything else is refused.
  function scriptUrl(name) {
    var u = new URL(name, new URL("plays/", location.href));
    if (u.origin !== location.origin) throw new Error("a play script must come from this site: " + name);
    return u.href;
  }

  function setProgress(done, total) {
    $("fill").style.width = (total ? Math.round(100 * done / total) : 0) + "%";
  }

  // Portrait between 3:2 and 19.5:9 (height to width); wider or taller windows get bars.
  var STRIP = 50 / 640;
  function layout() {
    if (scripted) return;
    var ww = window.innerWidth, wh = window.innerHeight;
    var stripShown = $("strip").classList.contains("shown");
    var w = ww, h = wh - (stripShown ? ww * STRIP : 0);
    if (h / w < 1.5) w = (wh) / (1.5 + (stripShown ? STRIP : 0));
    if (h / w > 2.17) h = w * 2.17;
    w = Math.floor(w);
    h = Math.floor(Math.min(h, wh - (stripShown ? w * STRIP : 0)));
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    $("stage").style.setProperty("--strip", Math.round(w * STRIP) + "px");
    var dpr = Math.min(window.devicePixelRatio || 1, 3);
    if (Module.calledRun && Module._purrel_resize) Module._purrel_resize(Math.round(w * dpr), Math.round(h * dpr));
    return { w: Math.round(w * dpr), h: Math.round(h * dpr) };
  }

  function services(bits) {
    var strip = $("strip"), panel = $("panel");
    var text = "";
    if (bits & 4) text = "Offer wall";
    else if (bits & 8) text = "More games";
    else if (bits & 16) text = "Advertisement";
    else if (bits & 1) text = "advertisement banner";
    else if (bits & 2) text = "advertisement icons";
    strip.textContent = (bits & 1 || bits & 2) ? text : "";
    strip.classList.toggle("shown", !!(bits & 3));
    var wall = !!(bits & 28);
    panel.classList.toggle("shown", wall);
    $("panel-text").textContent = text + (bits & 4 ? ": earn bells for the hints" : "");
    $("panel-earn").style.display = bits & 4 ? "" : "none";
    layout();
  }
  $("panel-earn").onclick = function () { Module._purrel_offer_wall(1); };
  $("panel-close").onclick = function () { Module._purrel_offer_wall(0); };

  // The back gesture: one history entry of our own, put back each time it is used.
  function armBack() { history.pushState({ purrel: true }, ""); }
  window.addEventListener("popstate", function () {
    if (Module._purrel_back_gesture) Module._purrel_back_gesture();
    armBack();
  });

  // Tilt: gravity in m/s^2 to the game's units (x right edge down, z +1 screen to the floor).
  function motion(e) {
    var g = e.accelerationIncludingGravity;
    if (!g || g.x === null || !Module._purrel_tilt) return;
    Module._purrel_tilt(-g.x / 9.81, -g.y / 9.81, -g.z / 9.81);
  }
  function startMotion() {
    $("tilt").style.display = "none";
    window.addEventListener("devicemotion", motion);
  }
  if (!scripted && "DeviceMotionEvent" in window && ("ontouchstart" in window)) {
    $("tilt").style.display = "block";
    $("tilt").onclick = function () {
      var ask = window.DeviceMotionEvent.requestPermission;
      if (typeof ask === "function") {
        ask().then(function (answer) { if (answer === "granted") startMotion(); })
             .catch(function (e) { console.warn("purrel: no motion sensor: " + e); });
      } else {
        startMotion();
      }
    };
  }

  var Module = window.Module = {
    canvas: canvas,
    purrelConfig: config,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || "");
      if (m) setProgress(+m[1], +m[2]);
    },
    onPurrelServices: services,
    preRun: [],
    postRun: [function () {
      $("loading").style.display = "none";
      if (!scripted) { armBack(); layout(); canvas.focus(); }
    }],
  };

  var size = /^(\d+)x(\d+)$/.exec(params.get("size") || "");
  if (size) { config.width = size[1]; config.height = size[2]; }
  else if (scripted) { config.width = 640; config.height = 1136; }
  else { var s = layout(); config.width = s.w; config.height = s.h; }
  ["seed", "clock", "fresh"].forEach(function (k) { if (params.has(k)) config[k] = params.get(k); });
  window.addEventListener("resize", layout);

  function boot() {
    var js = document.createElement("script");
    js.src = "purrel.js";
    document.body.appendChild(js);
  }
  if (scripted) {
    var name = params.get("script");
    var url;
    try { url = scriptUrl(name); } catch (e) { console.error(e.message); return; }
    fetch(url).then(function (r) {
      if (!r.ok) throw new Error(name + ":0: cannot read the script (" + r.status + ")");
      return r.text();
    }).then(function (text) {
      config.scriptName = name;
      config.scriptText = text;
      boot();
    }).catch(function (e) { console.error(e.message); Module.purrelResult = { done: true, ok: false }; });
  } else {
    boot();
  }
})();
